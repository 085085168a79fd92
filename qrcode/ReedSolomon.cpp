#include "qrcode/ReedSolomon.h"
