// A game file reaching past the saved-progress layer into SQLite: the layer check refuses it.
#include <sqlite3.h>
