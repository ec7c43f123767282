#include "data/curvefile.h"
