#include "engine/reflect.h"

void registerTutorialComponents() {}
