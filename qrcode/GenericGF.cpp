#include "qrcode/GenericGF.h"
