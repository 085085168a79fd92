#include "qrcode/Encoder.h"
