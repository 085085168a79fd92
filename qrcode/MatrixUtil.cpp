#include "qrcode/MatrixUtil.h"
