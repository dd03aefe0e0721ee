#pragma once

// The random source now lives in base/; this name stays for the files still including it.
#include "base/RandomNumbers.h"
