#ifndef MAINWINDOWFORM_H
#define MAINWINDOWFORM_H

// The main window's generated form, for code outside this library (the tests)
// that reaches the widgets by their object names. Included through here so
// that only this library generates it from MainWindow.ui.
#include "ui_MainWindow.h"

#endif
