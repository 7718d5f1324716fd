// Must not compile: physics does not use the saved progress.
#include "platform/prefs/PreferenceStore.hpp"
