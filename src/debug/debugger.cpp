#include "debug/debugger.h"
