// --list-models: the catalogue's names as EM Models lists them, in file order.
#pragma once

// The names on standard output, one a line (shown escaped where they hold control
// characters), and the catalogue file on standard error. Throws Refusal when there is no
// catalogue to read.
void ListModels();
