# The README's worked example runs as written, in an empty folder.
import pathlib
import re
import runpy

README = pathlib.Path(__file__).resolve().parents[2] / "README.md"


def test_the_readme_example_runs_and_fits(tmp_path, monkeypatch, capsys):
    text = README.read_text()
    code = re.search(r"<!-- python example -->\n```python\n(.*?)```", text, re.S).group(1)
    script = tmp_path / "example.py"
    script.write_text(code)
    monkeypatch.chdir(tmp_path)
    namespace = runpy.run_path(str(script))
    result = namespace["result"]
    assert abs((result.defocus_u_a + result.defocus_v_a) / 2 - 18000) < 90
    assert abs(result.defocus_u_a - result.defocus_v_a - 600) < 100
    assert (tmp_path / "fit.png").stat().st_size > 0
    assert (tmp_path / "graph.png").read_bytes().startswith(b"\x89PNG")
    assert "FitResult(" in capsys.readouterr().out
