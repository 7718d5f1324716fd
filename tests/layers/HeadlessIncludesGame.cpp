// Must not compile: the run harness is the platform's and knows no game folder; what knows
// the game runs it from src/app.
#include "progress/ProgressKeys.hpp"
