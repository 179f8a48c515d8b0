// Component registration of this folder; each component is added here as it is written.
#include "engine/reflect.h"

void registerStationsComponents() {}
