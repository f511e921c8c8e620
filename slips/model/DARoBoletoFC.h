#pragma once
// The print engine a slip component may be linked to (TDARoBoletoFCClass);
// declared with the printing and mail hooks.
#include "slips/model/DARoBoletoImpressao.h"
