#include "levelplay/side_requests_controller.h"
