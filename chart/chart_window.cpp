#include "chart_window.h"
