#ifndef AUTOFITSETTINGSFORM_H
#define AUTOFITSETTINGSFORM_H

// The automatic-fitting window's generated form, for code outside this library
// (the tests) that reaches the widgets by their object names. Included through
// here so that only this library generates it from AutoFitSettings.ui.
#include "ui_AutoFitSettings.h"

#endif
