#!/usr/bin/env python3
"""Writes mainwindow/MainWindow.ui, the designer form of Brantol's main window.

The 24 parameter rows are alike: they are generated from the one table
PARAMETERS below (name, column, place, label colour, meaning).  The fixed
widgets of the form are listed in tables of their own.  Run from the
repository root:

    python3 tools/make_mainwindow_form.py

and commit the script together with the form it writes.
"""

import xml.etree.ElementTree as ET

from uiform import prop, rect, size, text, untranslated, write_form

# The 24 model parameters in table order: name, column (0 left at x = 0,
# 1 right at x = 380), place 0..11 in the column, label colour, meaning.
PARAMETERS = [
    ("cno", 0, 0, "170, 0, 255", "Konzentration des ungeordneten Kohlenstoffes"),
    ("mu", 0, 1, "255, 0, 0", "Formfaktor für die Berechnung von \u2039N\u203a, N*, Lc, kapc"),
    ("beta", 0, 2, "255, 0, 0", "Formfaktor für die Berechnung von \u2039N\u203a, N*, Lc, kapc"),
    ("a3", 0, 3, "255, 0, 0", "durchschnittlicher Abstand der Graphenschichten in den Stapeln [Å]"),
    ("da3", 0, 4, "255, 0, 0", "Differenz zwischen a3 und a3min [Å]"),
    ("sig3", 0, 5, "255, 0, 0", "Standardabweichung des Abstands der Graphene in den Stapeln [Å]"),
    ("u3", 0, 6, "255, 0, 0", "Parameter für thermische Bewegung [Å]"),
    ("eta", 0, 7, "255, 0, 0", "Einheitlichkeit der Stapel"),
    ("nu", 1, 0, "0, 200, 0", "Formfaktor für die Berechnung von La, \u2039l\u203a, kapa"),
    ("alpha", 1, 1, "0, 200, 0", "Formfaktor für die Berechnung von La, \u2039l\u203a, kapa"),
    ("sig1", 1, 2, "0, 200, 0", "Standardabweichung der nächste-Nachbar-Verteilung"),
    ("lcc", 1, 3, "0, 200, 0", "durchschnittliche Kohlenstoff-Kohlenstoff-Bindungslänge [Å]"),
    ("q", 1, 4, "200, 200, 0", "Vorzugsorientierungs-Parameter"),
    ("cN", 1, 5, "170, 170, 0", "Konzentration des ungeordneten Stickstoffs"),
    ("cO", 1, 6, "170, 170, 0", "Konzentration des ungeordneten Sauerstoffs"),
    ("dan", 1, 7, "170, 170, 0", "Anisotropiefaktor des Atomformfaktors von Kohlenstoff"),
    ("k", 0, 8, "255, 0, 255", "Normalisierungskonstante"),
    ("const1", 0, 9, "255, 0, 255", "Parameter für Verschiebung der Kurve"),
    ("const2", 1, 9, "255, 0, 255", "Parameter für Verschiebung der Kurve"),
    ("g", 1, 8, "255, 0, 255", "Parameter für Anpassung der Steigung"),
    ("mue_ab", 0, 10, "255, 128, 0", "Absorptionsfaktor"),
    ("p", 1, 10, "0, 170, 255", "Parameter für Absorptionskorrektur nach pragmatischem Ansatz"),
    ("R", 0, 11, "0, 170, 255", "Parameter für Korrektur der Lagen nach D2thtx"),
    ("t", 1, 11, "0, 170, 255", "Parameter für Korrektur der Lagen nach D2thtx"),
]

COLUMN_X = (0, 380)
ROW_PITCH = 90
ROW_TOP = 10

# Designer's tab order walks the rows in the order the rows are read on
# screen in the lower half: k and g before const1 and const2.
TAB_ROW_ORDER = ["cno", "mu", "beta", "a3", "da3", "sig3", "u3", "eta", "nu", "alpha", "sig1", "lcc",
                 "q", "cN", "cO", "dan", "k", "g", "const1", "const2", "mue_ab", "p", "R", "t"]

ACTIONS = [
    # name, text, shortcut, tool tip, checkable, checked, menu role
    ("action_New", "Neu", "Ctrl+N", None, False, False, "ApplicationSpecificRole"),
    ("action_Open", "Öffnen", "Ctrl+O", None, False, False, "ApplicationSpecificRole"),
    ("action_Save", "Speichern", "Ctrl+S", None, False, False, "ApplicationSpecificRole"),
    ("action_SaveAs", "Speichern unter", "Ctrl+Shift+S", None, False, False, "ApplicationSpecificRole"),
    ("action_SaveAsTemplate", "Speichern als Vorlage", "Ctrl+T", None, False, False, "ApplicationSpecificRole"),
    ("action_Close", "Beenden", "Ctrl+Q", None, False, False, "QuitRole"),
    ("action_simpleMode", "einfacher Modus", None, None, True, False, "PreferencesRole"),
    ("action_autoUpdateFit", "automatische Neuberechnung der Anpassungskurve", None,
     "automatische Neuberechnung der Anpassungskurve", True, True, "ApplicationSpecificRole"),
    ("action_Settings", "Einstellungen...", "Ctrl+P", "Einstellungen (sep. Fenster)", False, False,
     "ApplicationSpecificRole"),
    ("action_ChooseTemplate", "Vorlage (erneut) wählen", None, None, False, False, None),
    ("action_ValuesBackToTemplate", "Werte zurück auf Vorlage", None, None, False, False, None),
]

MENUS = [
    ("menuDatei", "Datei", ["action_New", "action_Open", "action_Save", "action_SaveAs",
                            "action_SaveAsTemplate", "action_Close"]),
    ("menuOptionen", "Optionen", ["action_simpleMode", "action_autoUpdateFit", None, "action_Settings"]),
    ("menuVorlagen", "Vorlagen", ["action_ChooseTemplate", "action_ValuesBackToTemplate"]),
]

HEADLINE_LABELS = {"label_r", "label_d", "label_b", "label_divergenceAngle", "label_irradiatedLength",
                   "label_optFit", "label_optData", "label_Wavelength"}

TAB_ORDER_HEAD = ["buttonLoad", "buttonDrawData", "buttonDrawFit", "buttonShowDeviation", "buttonDrawAll",
                  "buttonAutoFit", "buttonOutputPars", "buttonSavePlotImage", "buttonSavePlotDataXY",
                  "buttonSavePlotFitXY"]
TAB_ORDER_TAIL = ["plot_minX", "plot_maxX", "plot_minY", "checkBox_Autoscale", "plot_maxY",
                  "spinBoxThinningFactor", "buttonUpdateFit", "r", "d", "b", "divergenceAngle",
                  "irradiatedLength", "checkBox_optQ", "checkBox_optA", "checkBox_optGradient",
                  "checkBox_optCorrAutoColl", "checkBox_optPosition", "comboBox_Position",
                  "checkBox_optIntensity", "comboBox_Intensity", "comboBox_Wavelengths",
                  "buttonInsertWavelength", "buttonSaveWavelength", "buttonDeleteWavelength", "Lc_value",
                  "La_value"]


# --- XML helpers -----------------------------------------------------------

def fixed_policy(parent, horizontal="Fixed", vertical="Fixed"):
    p = ET.SubElement(parent, "property", name="sizePolicy")
    s = ET.SubElement(p, "sizepolicy", hsizetype=horizontal, vsizetype=vertical)
    ET.SubElement(s, "horstretch").text = "0"
    ET.SubElement(s, "verstretch").text = "0"


def widget(parent, cls, name, x, y, w, h, policy=True):
    el = ET.SubElement(parent, "widget", {"class": cls, "name": name})
    rect(el, x, y, w, h)
    if policy:
        fixed_policy(el)
    return el


def line_edit(parent, name, x, y, w, h, value, align="Qt::AlignCenter"):
    el = widget(parent, "QLineEdit", name, x, y, w, h)
    text(el, value)
    prop(el, "frame", "bool", "false")
    prop(el, "alignment", "set", align)
    return el


def label(parent, name, x, y, w, h, value, style=None, underline=False, align="Qt::AlignCenter",
          tooltip=None):
    el = widget(parent, "QLabel", name, x, y, w, h)
    if underline:
        f = ET.SubElement(ET.SubElement(el, "property", name="font"), "font")
        ET.SubElement(f, "underline").text = "true"
    if tooltip is not None:
        text(el, tooltip, "toolTip")
    if style is not None:
        untranslated(el, "styleSheet", style)
    text(el, value)
    prop(el, "alignment", "set", align)
    return el


def button(parent, cls, name, x, y, w, h, value, checkable=False, enabled=True):
    el = widget(parent, cls, name, x, y, w, h)
    if not enabled:
        prop(el, "enabled", "bool", "false")
    text(el, value)
    if checkable:
        prop(el, "checkable", "bool", "true")
    return el


def check_box(parent, name, x, y, w, h, value, style=None):
    el = widget(parent, "QCheckBox", name, x, y, w, h)
    if style is not None:
        untranslated(el, "styleSheet", style)
    text(el, value)
    prop(el, "checked", "bool", "false")
    return el


def combo(parent, name, x, y, w, h, items, editable=False, visible=5, current=0):
    el = widget(parent, "QComboBox", name, x, y, w, h)
    if editable:
        prop(el, "editable", "bool", "true")
    prop(el, "currentIndex", "number", str(current))
    prop(el, "maxVisibleItems", "number", str(visible))
    if editable:
        prop(el, "insertPolicy", "enum", "QComboBox::NoInsert")
    prop(el, "sizeAdjustPolicy", "enum", "QComboBox::AdjustToContentsOnFirstShow")
    if not editable:
        size(el, "iconSize", 0, 0)
    for item in items:
        it = ET.SubElement(el, "item")
        text(it, item)
    return el


def scroll_bar(parent, name, x, y, w, h, orientation, maximum, single=None, page=1):
    el = widget(parent, "QScrollBar", name, x, y, w, h)
    prop(el, "maximum", "number", str(maximum))
    if single is not None:
        prop(el, "singleStep", "number", str(single))
    prop(el, "pageStep", "number", str(page))
    prop(el, "orientation", "enum", orientation)
    return el


def group_box(parent, name, x, y, w, h, empty_title=False):
    el = widget(parent, "QGroupBox", name, x, y, w, h)
    if empty_title:
        text(el, "", "title")
    prop(el, "alignment", "set", "Qt::AlignCenter")
    return el


# --- the form ---------------------------------------------------------------

def parameter_row(box, name, column, place, colour, meaning):
    row = widget(box, "QWidget", "widget_" + name, COLUMN_X[column], ROW_TOP + ROW_PITCH * place, 370, 70)
    if name == "mue_ab":
        label(row, "label_" + name, 160, 0, 50, 20, name, "color: rgb(%s);" % colour, tooltip=meaning)
    else:
        label(row, "label_" + name, 165, 0, 40, 20, name, "color: rgb(%s);" % colour, tooltip=meaning)
    line_edit(row, name + "_min", 10, 20, 60, 20, "0.000")
    slider = widget(row, "QSlider", name, 80, 20, 210, 20)
    text(slider, meaning, "toolTip")
    prop(slider, "maximum", "number", "10000")
    prop(slider, "singleStep", "number", "1000")
    prop(slider, "pageStep", "number", "2000")
    prop(slider, "value", "number", "5000")
    prop(slider, "orientation", "enum", "Qt::Horizontal")
    prop(slider, "tickPosition", "enum", "QSlider::TicksAbove")
    prop(slider, "tickInterval", "number", "1000")
    line_edit(row, name + "_max", 300, 20, 60, 20, "10.000")
    line_edit(row, name + "_sub", 65, 50, 60, 20, "1.000")
    for button_name, x, sign in ((name + "_doSub", 130, "-"), (name + "_doAdd", 220, "+")):
        b = button(row, "QPushButton", button_name, x, 50, 20, 20, sign)
        prop(b, "autoRepeat", "bool", "true")
        prop(b, "autoRepeatDelay", "number", "1000")
        if sign == "-":
            line_edit(row, name + "_value", 155, 50, 60, 20, "5.000")
    line_edit(row, name + "_add", 245, 50, 60, 20, "1.000")


def plot_panel(parent):
    panel = widget(parent, "QWidget", "widgetPlot", 810, 10, 750, 625)
    widget(panel, "QwtPlot", "plot", 0, 0, 600, 600)
    label(panel, "label_plot_minX", 20, 605, 40, 20, "min:")
    line_edit(panel, "plot_minX", 60, 605, 60, 20, "0.000", "Qt::AlignLeading|Qt::AlignLeft|Qt::AlignVCenter")
    label(panel, "label_plot_maxX", 500, 605, 40, 20, "max:")
    line_edit(panel, "plot_maxX", 540, 605, 60, 20, "100.000",
              "Qt::AlignRight|Qt::AlignTrailing|Qt::AlignVCenter")
    label(panel, "label_plot_maxY", 610, 0, 40, 20, "max:")
    line_edit(panel, "plot_maxY", 650, 0, 60, 20, "1000.000", "Qt::AlignRight|Qt::AlignTrailing|Qt::AlignVCenter")
    check_box(panel, "checkBox_Autoscale", 610, 280, 120, 40, "Autoskalierung\nder Y-Achse")
    label(panel, "label_plot_minY", 610, 525, 40, 20, "min:")
    line_edit(panel, "plot_minY", 650, 525, 60, 20, "0.000", "Qt::AlignRight|Qt::AlignTrailing|Qt::AlignVCenter")


def thinning_panel(parent):
    panel = widget(parent, "QWidget", "widget_FitPoints_UpdateFit", 810, 655, 600, 30, policy=False)
    label(panel, "labelThinningFactor", 0, 0, 320, 30, "Ausdünnungsfaktor (berechne nur jeden x. Punkt)   x = ",
          align="Qt::AlignRight|Qt::AlignTrailing|Qt::AlignVCenter")
    spin = widget(panel, "QSpinBox", "spinBoxThinningFactor", 320, 0, 100, 30)
    prop(spin, "minimum", "number", "1")
    prop(spin, "maximum", "number", "100")
    prop(spin, "value", "number", "10")
    button(panel, "QPushButton", "buttonUpdateFit", 500, 0, 100, 30, "aktualisiere Fit", enabled=False)


def file_actions(parent):
    box = group_box(parent, "groupBoxFileActions", 10, 10, 790, 210, empty_title=True)
    button(box, "QPushButton", "buttonLoad", 30, 10, 730, 30, "Datensatz laden")
    button(box, "QToolButton", "buttonDrawData", 30, 50, 230, 30, "Messwerte zeichnen", checkable=True)
    button(box, "QToolButton", "buttonDrawFit", 280, 50, 230, 30, "Anpassung zeichnen", checkable=True)
    button(box, "QToolButton", "buttonShowDeviation", 530, 50, 230, 30, "Abweichung darstellen (sep. Fenster)",
           checkable=True)
    button(box, "QToolButton", "buttonDrawAll", 30, 90, 730, 30, "alle Kurven zeichnen", checkable=True)
    button(box, "QPushButton", "buttonAutoFit", 30, 130, 360, 30, "Auto-Anpassung", checkable=True)
    button(box, "QPushButton", "buttonOutputPars", 400, 130, 360, 30, "Parameterliste ausgeben")
    button(box, "QPushButton", "buttonSavePlotImage", 30, 170, 215, 30, "aktuellen Plot als Bild speichern")
    button(box, "QPushButton", "buttonSavePlotDataXY", 260, 170, 215, 30, "Messkurve als X-Y-Datei speichern")
    button(box, "QPushButton", "buttonSavePlotFitXY", 490, 170, 270, 30, "Anpassungskurve als X-Y-Datei speichern")


def measurement_settings(parent):
    box = group_box(parent, "groupBoxParSettings", 810, 705, 750, 320)
    orange, blue, magenta, sky = ("color: rgb(255, 128, 0);", "color: rgb(0, 0, 255);",
                                  "color: rgb(255,0,255);", "color: rgb(0, 170, 255);")
    for name, x, y, value, style, field, fx, fy, fvalue in (
            ("label_r", 10, 10, "Diffraktometerradius [cm]", orange, "r", 70, 30, "26.000"),
            ("label_d", 285, 10, "Dicke der Probe [cm]", orange, "d", 345, 30, "0.1"),
            ("label_b", 560, 10, "pass-band b [Å]", blue, "b", 620, 30, "0.002"),
            ("label_divergenceAngle", 133, 70, "Divergenzwinkel [°]", magenta, "divergenceAngle", 193, 90, "0.5"),
            ("label_irradiatedLength", 437, 70, "bestrahlte Länge [cm]", magenta, "irradiatedLength", 497, 90,
             "0.7")):
        label(box, name, x, y, 180, 20, value, style, underline=name in HEADLINE_LABELS)
        line_edit(box, field, fx, fy, 60, 20, fvalue)
    label(box, "label_optFit", 10, 150, 180, 20, "Optionen für Anpassungskurve", orange, underline=True)
    check_box(box, "checkBox_optQ", 20, 180, 230, 20, "Verwende Q (sek. Monochromation)", "color: rgb(0,0,255);")
    check_box(box, "checkBox_optA", 20, 210, 230, 20, "Verwende A (Faktor für Absorption)", magenta)
    check_box(box, "checkBox_optGradient", 20, 240, 230, 20, "Verwende Anpassung der Steigung", magenta)
    check_box(box, "checkBox_optCorrAutoColl", 20, 270, 230, 20, "Verwende Korr. für automat. Blende", magenta)
    label(box, "label_optData", 290, 150, 90, 20, "Datenkorrektur", sky, underline=True)
    check_box(box, "checkBox_optPosition", 300, 180, 200, 20, "Korrektur der Lage(n)", sky)
    combo(box, "comboBox_Position", 300, 210, 200, 25, ["+Dz", "D2thtx"])
    check_box(box, "checkBox_optIntensity", 300, 254, 200, 20, "Korrektur der Intensität(en)", sky)
    combo(box, "comboBox_Intensity", 300, 285, 200, 25, ["Absorption nach Lambert-Beer", "pragmatischer Ansatz"])
    label(box, "label_Wavelength", 540, 150, 200, 20, "Anodenmaterial / Wellenlänge [Å]", orange, underline=True)
    combo(box, "comboBox_Wavelengths", 540, 180, 200, 25, [], editable=True, visible=10, current=-1)
    button(box, "QPushButton", "buttonInsertWavelength", 540, 215, 200, 25, "aktuellen Eintrag hinzufügen")
    button(box, "QPushButton", "buttonSaveWavelength", 540, 250, 200, 25, "aktuellen Eintrag speichern")
    button(box, "QPushButton", "buttonDeleteWavelength", 540, 285, 200, 25, "aktuellen Eintrag löschen")


def parameter_controls(parent):
    box = group_box(parent, "groupBoxControls", 10, 230, 790, 540)
    for row in PARAMETERS:
        parameter_row(box, *row)
    scroll_bar(box, "scrollBarControls", 760, 10, 20, 520, "Qt::Vertical", 6, single=1, page=1)


def display_rows(parent):
    for name, y, value, colour in (("Lc", 780, "Lc = a3 * (mu+1) / beta ", "255, 0, 0"),
                                   ("La", 840, "La = (nu+1) / alpha ", "0, 200, 0")):
        row = widget(parent, "QWidget", "widget_" + name, 290, y, 370, 40)
        label(row, "label_" + name, 0, 0, 370, 20, value, "color: rgb(%s);" % colour)
        line_edit(row, name + "_value", 155, 20, 60, 20, "5.000")


def build_form():
    ui = ET.Element("ui", version="4.0")
    ET.SubElement(ui, "class").text = "MainWindow"
    window = ET.SubElement(ui, "widget", {"class": "QMainWindow", "name": "MainWindow"})
    rect(window, 0, 0, 1570, 1060)
    fixed_policy(window)
    size(window, "minimumSize", 0, 0)
    prop(window, "acceptDrops", "bool", "false")
    text(window, "Brantol - Ostemira", "windowTitle")
    icon = ET.SubElement(ET.SubElement(window, "property", name="windowIcon"), "iconset",
                         resource="../resources/brantol.qrc")
    for state in ("normaloff", "normalon"):
        ET.SubElement(icon, state).text = ":/icons/Icon_small.ico"

    central = ET.SubElement(window, "widget", {"class": "QWidget", "name": "centralWidget"})
    fixed_policy(central, "Preferred", "Preferred")
    scroll_bar(central, "scrollBarV", 1540, 0, 20, 944, "Qt::Vertical", 1, single=1, page=1)
    scroll_bar(central, "scrollBarH", 0, 1004, 1540, 20, "Qt::Horizontal", 1, page=1)
    main = widget(central, "QWidget", "mainWidget", 0, 0, 1570, 1034, policy=False)
    plot_panel(main)
    thinning_panel(main)
    file_actions(main)
    measurement_settings(main)
    parameter_controls(main)
    display_rows(main)

    bar = ET.SubElement(window, "widget", {"class": "QMenuBar", "name": "menuBar"})
    rect(bar, 0, 0, 1570, 26)
    for name, title, entries in MENUS:
        menu = ET.SubElement(bar, "widget", {"class": "QMenu", "name": name})
        text(menu, title, "title")
        for entry in entries:
            ET.SubElement(menu, "addaction", name=entry if entry else "separator")
    for name, _, _ in MENUS:
        ET.SubElement(bar, "addaction", name=name)

    for name, value, shortcut, tooltip, checkable, checked, role in ACTIONS:
        action = ET.SubElement(window, "action", name=name)
        if checkable:
            prop(action, "checkable", "bool", "true")
            prop(action, "checked", "bool", "true" if checked else "false")
        text(action, value)
        if tooltip is not None:
            text(action, tooltip, "toolTip")
        if shortcut is not None:
            text(action, shortcut, "shortcut")
        if role is not None:
            prop(action, "autoRepeat", "bool", "false")
            prop(action, "menuRole", "enum", "QAction::" + role)

    ET.SubElement(ui, "layoutdefault", spacing="6", margin="11")
    custom = ET.SubElement(ET.SubElement(ui, "customwidgets"), "customwidget")
    ET.SubElement(custom, "class").text = "QwtPlot"
    ET.SubElement(custom, "extends").text = "QFrame"
    ET.SubElement(custom, "header").text = "qwt_plot.h"

    tabs = ET.SubElement(ui, "tabstops")
    order = list(TAB_ORDER_HEAD)
    for name in TAB_ROW_ORDER:
        order += [name, name + "_value", name + "_min", name + "_max", name + "_sub", name + "_doSub",
                  name + "_doAdd", name + "_add"]
    order += TAB_ORDER_TAIL
    for name in order:
        ET.SubElement(tabs, "tabstop").text = name

    resources = ET.SubElement(ui, "resources")
    ET.SubElement(resources, "include", location="../resources/brantol.qrc")
    ET.SubElement(ui, "connections")
    return ui


def main():
    assert len(PARAMETERS) == 24 and sorted(TAB_ROW_ORDER) == sorted(p[0] for p in PARAMETERS)
    write_form(build_form(), "mainwindow/MainWindow.ui")

if __name__ == "__main__":
    main()
