// Built only by the include test, with the include path that the engine, the settings, the log
// and the program model give their users: the interfaces are found, a POSIX implementation
// must not be.
#include "CarrierProbe.h"
#include "DeviceCarrierProbe.h"
