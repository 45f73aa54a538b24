"""Readers of ctffit's output formats written for the tests from the formats' own
descriptions, sharing no code with ctffit."""
import math
import struct
import zlib


def star(path):
    """{block: [row as {column: text}]} of a STAR file of loops."""
    blocks, columns = {}, []
    for line in open(path):
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        if words[0].startswith("data_"):
            columns, rows = [], []
            blocks[words[0][5:]] = rows
        elif words[0] == "loop_":
            continue
        elif words[0].startswith("_"):
            columns.append(words[0][1:])
        else:
            assert len(words) == len(columns), line
            rows.append(dict(zip(columns, words)))
    return blocks


def estimator_results(path):
    """(header words of the optics line, data rows) as RELION reads them."""
    lines = open(path).read().splitlines()
    optics = next(line.split() for line in lines if "acceleration voltage:" in line)
    assert len(optics) >= 19
    start = next(i for i, line in enumerate(lines) if "Columns: " in line) + 1
    rows = [[math.inf if w == "inf" else float(w) for w in line.split()] for line in lines[start:]]
    return optics, rows


def rotational_average(path):
    """Six rows of numbers a micrograph."""
    rows = [[float(w) for w in line.split()] for line in open(path) if not line.startswith("#")]
    assert len(rows) % 6 == 0
    return [rows[i:i + 6] for i in range(0, len(rows), 6)]


def mrc(path):
    """(nx, ny, nz, pixel size, floats) of a little-endian mode-2 MRC file."""
    data = open(path, "rb").read()
    nx, ny, nz, mode = struct.unpack_from("<4i", data, 0)
    cell_x = struct.unpack_from("<f", data, 40)[0]
    mx = struct.unpack_from("<i", data, 28)[0]
    extended = struct.unpack_from("<i", data, 92)[0]
    assert mode == 2 and data[208:212] == b"MAP " and data[212] == 0x44
    values = struct.unpack_from(f"<{nx * ny * nz}f", data, 1024 + extended)
    assert len(data) == 1024 + extended + 4 * nx * ny * nz
    return nx, ny, nz, cell_x / mx, values


def png(path):
    """(width, height, rows of (r, g, b)) of an 8-bit palette or RGB PNG."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, chunks = 8, {}
    idat = b""
    while at < len(data):
        length, kind = struct.unpack_from(">I4s", data, at)
        body = data[at + 8:at + 8 + length]
        assert zlib.crc32(kind + body) == struct.unpack_from(">I", data, at + 8 + length)[0]
        if kind == b"IDAT":
            idat += body
        else:
            chunks[kind] = body
        at += 12 + length
    width, height, depth, colour = struct.unpack_from(">IIBB", chunks[b"IHDR"], 0)
    assert depth == 8 and colour in (2, 3)
    channels = 3 if colour == 2 else 1
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytes(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        assert kind in (0, 2), kind
        if kind == 2:
            line = bytearray((a + b) & 0xFF for a, b in zip(line, previous))
        previous = bytes(line)
        if colour == 2:
            rows.append([tuple(line[3 * x:3 * x + 3]) for x in range(width)])
        else:
            palette = chunks[b"PLTE"]
            rows.append([tuple(palette[3 * i:3 * i + 3]) for i in line])
    return width, height, rows
