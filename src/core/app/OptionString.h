#pragma once

// Option strings have one implementation in the core, with the message boxes and cue cards.
#include "ui/OptionString.h"
