#include "app/variant.h"
