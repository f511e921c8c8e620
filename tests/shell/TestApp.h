#pragma once
#include "support/QtTestApp.h"
