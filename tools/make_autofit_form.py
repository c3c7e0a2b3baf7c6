#!/usr/bin/env python3
"""Writes autofit/AutoFitSettings.ui, the designer form of the automatic-fitting window.

The 18 parameter rows are alike: they are generated from the one table ROWS
below (name, meaning, label colour, design position).  The fixed widgets of
the form are listed in a table of their own.  Run from the repository root:

    python3 tools/make_autofit_form.py

and commit the script together with the form it writes.
"""

import xml.etree.ElementTree as ET

from uiform import prop, rect, size, text, write_form

# The 18 fittable parameters in FitParameter order: name, meaning (tool tip of
# the check box and the three labels), colour of the check box text, design
# position of the row in the group box.  Left column x = 10, right column
# x = 290, 95 pixels from row to row.
ROWS = [
    ("cno", "Konzentration des ungeordneten Kohlenstoffes", "170, 0, 255", 10, 10),
    ("mu", "Formfaktor für die Berechnung von \u2039N\u203a, N*, Lc, kapc", "255, 0, 0", 10, 105),
    ("beta", "Formfaktor für die Berechnung von \u2039N\u203a, N*, Lc, kapc", "255, 0, 0", 10, 200),
    ("a3", "durchschnittlicher Abstand der Graphenschichten in den Stapeln [Å]", "255, 0, 0", 10, 295),
    ("da3", "Differenz zwischen a3 und a3min [Å]", "255, 0, 0", 10, 390),
    ("sig3", "Standardabweichung des Abstands der Graphene in den Stapeln [Å]", "255, 0, 0", 10, 485),
    ("u3", "Parameter für thermische Bewegung [Å]", "255, 0, 0", 10, 580),
    ("eta", "Einheitlichkeit der Stapel", "255, 0, 0", 10, 675),
    ("nu", "Formfaktor für die Berechnung von La, \u2039l\u203a, kapa", "0, 200, 0", 290, 10),
    ("alpha", "Formfaktor für die Berechnung von La, \u2039l\u203a, kapa", "0, 200, 0", 290, 105),
    ("sig1", "Standardabweichung der nächste-Nachbar-Verteilung", "0, 200, 0", 290, 200),
    ("lcc", "durchschnittliche Kohlenstoff-Kohlenstoff-Bindungslänge [Å]", "0, 200, 0", 290, 295),
    ("q", "Vorzugsorientierungs-Parameter", "200, 200, 0", 290, 390),
    ("dan", "Anisotropiefaktor des Atomformfaktors von Kohlenstoff", "200, 200, 0", 290, 485),
    ("k", "Normalisierungskonstante", "255, 0, 255", 290, 580),
    ("const1", "Parameter für Verschiebung der Kurve", "255, 0, 255", 10, 770),
    ("const2", "Parameter für Verschiebung der Kurve", "255, 0, 255", 290, 770),
    ("g", "Parameter für Anpassung der Steigung", "255, 0, 255", 290, 675),
]

# Tab order of the rows: as read on screen, g before const1 and const2.
TAB_ROW_ORDER = ["cno", "mu", "beta", "a3", "da3", "sig3", "u3", "eta", "nu", "alpha", "sig1", "lcc",
                 "q", "dan", "k", "g", "const1", "const2"]

# The widgets of the central widget beside the rows, in tab order where they
# take the focus: kind, object name, x, y, width, height, text, options.
FIXED = [
    ("button", "buttonTakeOverResults", 630, 10, 160, 100, "Ergebnisse\nin das\nHauptfenster\nübernehmen", {}),
    ("button", "buttonDisplayResults", 630, 120, 160, 100, "Ergebnisse\nanzeigen", {"checkable": True}),
    ("button", "buttonTakeOverValues", 630, 230, 160, 100,
     "(Start)Werte\nerneut\naus dem\nHauptfenster\nübernehmen", {}),
    ("button", "buttonDoAutoFit", 630, 350, 160, 100, "automatische Anpassen\nmit", {}),
    ("combo", "comboBox_AutoFitProgram", 630, 455, 160, 30, None, {"items": ["Wolfram Mathemetica"], "current": 0}),
    ("label", "label_AutoFitSequences", 10, 500, 150, 20, "Autofit-Sequenz", {"underline": True}),
    ("combo", "comboBox_AutoFitSequences", 10, 530, 150, 24, None, {"items": [], "current": -1}),
    ("button", "buttonAddAutoFitSequence", 10, 564, 150, 24, "Sequenz hinzufügen", {}),
    ("button", "buttonSaveAutoFitSequence", 10, 598, 150, 24, "Sequenz speichern", {}),
    ("button", "buttonRenameAutoFitSequence", 10, 632, 150, 24, "Sequenz umbennen", {}),
    ("button", "buttonDeleteAutoFitSequence", 10, 666, 150, 24, "Sequenz löschen", {}),
    ("label", "label_AutoFitSteps", 180, 500, 305, 20, "Autofit-Schritte", {"underline": True}),
    ("list", "listWidget_AutoFitSteps", 180, 530, 140, 160, None, {}),
    ("button", "buttonMoveAutoFitStepUp", 325, 567, 15, 25, "\u2191", {"arrow": True}),
    ("button", "buttonMoveAutoFitStepDown", 325, 628, 15, 25, "\u2193", {"arrow": True}),
    ("label", "label_AutoFitStepsAction", 345, 530, 150, 20, "Schritt ...", {}),
    ("button", "buttonAddAutoFitStep", 350, 571, 150, 25, "hinzufügen", {}),
    ("button", "buttonRenameAutoFitStep", 350, 618, 85, 25, "umbenennen", {}),
    ("button", "buttonDeleteAutoFitStep", 440, 618, 60, 25, "löschen", {}),
    ("button", "buttonDisableAutoFitStep", 350, 665, 80, 25, "deaktivieren", {}),
    ("button", "buttonExecuteAutoFitStep", 435, 665, 65, 25, "ausführen", {}),
    ("label", "label_additionalConditions", 515, 500, 285, 20, "zusätzliche Bedingungen", {"underline": True}),
    ("list", "listWidget_additionalConditions", 515, 530, 140, 90, None, {}),
    ("label", "label_additionalConditionsAction", 660, 530, 130, 20, "Bedingung ...", {}),
    ("button", "buttonAddAdditonalCondition", 660, 560, 130, 25, "hinzufügen", {}),
    ("button", "buttonChangeAdditonalCondition", 660, 595, 60, 25, "ändern", {}),
    ("button", "buttonDeleteAdditonalCondition", 730, 595, 60, 25, "löschen", {}),
    ("label", "label_DataThinningCaption", 515, 640, 275, 20, "Daten ausdünnen", {"underline": True}),
    ("label", "label_DataThinning", 515, 670, 230, 20, "Verwende nur jeden x. Datenpunkt: x =", {}),
    ("spin", "spinBox_dataThinningFactor", 745, 670, 45, 20, None, {}),
]

TAB_ORDER_TAIL = ["buttonTakeOverResults", "buttonDisplayResults", "buttonTakeOverValues", "buttonDoAutoFit",
                  "comboBox_AutoFitProgram", "comboBox_AutoFitSequences", "buttonAddAutoFitSequence",
                  "buttonSaveAutoFitSequence", "buttonRenameAutoFitSequence", "buttonDeleteAutoFitSequence",
                  "listWidget_AutoFitSteps", "buttonMoveAutoFitStepUp", "buttonMoveAutoFitStepDown",
                  "buttonAddAutoFitStep", "buttonRenameAutoFitStep", "buttonDeleteAutoFitStep",
                  "buttonDisableAutoFitStep", "buttonExecuteAutoFitStep", "listWidget_additionalConditions",
                  "buttonAddAdditonalCondition", "buttonChangeAdditonalCondition",
                  "buttonDeleteAdditonalCondition", "spinBox_dataThinningFactor"]

CENTRED = "Qt::AlignCenter"


# --- XML helpers -----------------------------------------------------------

def font(parent, **settings):
    f = ET.SubElement(ET.SubElement(parent, "property", name="font"), "font")
    for key, value in settings.items():
        ET.SubElement(f, key).text = value


def widget(parent, cls, name, x, y, w, h):
    el = ET.SubElement(parent, "widget", {"class": cls, "name": name})
    rect(el, x, y, w, h)
    return el


def label(parent, name, x, y, w, h, value, tooltip=None, underline=False):
    el = widget(parent, "QLabel", name, x, y, w, h)
    if underline:
        font(el, underline="true")
    if tooltip is not None:
        text(el, tooltip, "toolTip")
    text(el, value)
    prop(el, "alignment", "set", CENTRED)
    return el


def line_edit(parent, name, x, y, w, h, value, read_only=False):
    el = widget(parent, "QLineEdit", name, x, y, w, h)
    text(el, value)
    prop(el, "frame", "bool", "false")
    prop(el, "alignment", "set", CENTRED)
    if read_only:
        prop(el, "readOnly", "bool", "true")
    return el


def button(parent, name, x, y, w, h, value, checkable=False, arrow=False):
    el = widget(parent, "QPushButton", name, x, y, w, h)
    if arrow:
        font(el, family="Arial Black", pointsize="8", weight="75", bold="true")
    text(el, value)
    if checkable:
        prop(el, "checkable", "bool", "true")
        prop(el, "checked", "bool", "false")
    return el


def combo(parent, name, x, y, w, h, items, current):
    el = widget(parent, "QComboBox", name, x, y, w, h)
    prop(el, "editable", "bool", "false")
    prop(el, "currentIndex", "number", str(current))
    size(el, "iconSize", 0, 0)
    for item in items:
        text(ET.SubElement(el, "item"), item)
    return el


# --- the form ---------------------------------------------------------------

def parameter_row(box, name, meaning, colour, x, y):
    row = widget(box, "QWidget", "widget_" + name, x, y, 260, 75)
    free = widget(row, "QCheckBox", name, 0, 0, 60, 25)
    text(free, meaning, "toolTip")
    prop(free, "styleSheet", "string", "color: rgb(%s);" % colour, notr="true")
    text(free, name)
    take_over = widget(row, "QPushButton", "button_%sValueTakeover" % name, 80, 0, 180, 25)
    font(take_over, pointsize="6")
    text(take_over, "Wert aus Hauptfenster übernehmen")
    line_edit(row, name + "Min", 0, 30, 80, 20, "0.000")
    line_edit(row, name + "Value", 90, 30, 80, 20, "5.000", read_only=True)
    line_edit(row, name + "Max", 180, 30, 80, 20, "10.000")
    label(row, "label_%sMin" % name, 0, 55, 80, 20, "Minimum", tooltip=meaning)
    label(row, "label_%sValue" % name, 90, 55, 80, 20, "(Start)Wert", tooltip=meaning)
    label(row, "label_%sMax" % name, 180, 55, 80, 20, "Maximum", tooltip=meaning)


def parameter_controls(central):
    box = widget(central, "QGroupBox", "groupAutoFitControls", 10, 10, 600, 475)
    text(box, "", "title")
    for row in ROWS:
        parameter_row(box, *row)
    bar = widget(box, "QScrollBar", "scrollBarControls", 570, 10, 20, 455)
    prop(bar, "maximum", "number", "4")
    prop(bar, "singleStep", "number", "1")
    prop(bar, "pageStep", "number", "1")
    prop(bar, "value", "number", "0")
    prop(bar, "orientation", "enum", "Qt::Vertical")


def fixed_widgets(central):
    for kind, name, x, y, w, h, value, options in FIXED:
        if kind == "button":
            button(central, name, x, y, w, h, value, options.get("checkable", False), options.get("arrow", False))
        elif kind == "label":
            label(central, name, x, y, w, h, value, underline=options.get("underline", False))
        elif kind == "combo":
            combo(central, name, x, y, w, h, options["items"], options["current"])
        elif kind == "list":
            widget(central, "QListWidget", name, x, y, w, h)
        elif kind == "spin":
            spin = widget(central, "QSpinBox", name, x, y, w, h)
            prop(spin, "minimum", "number", "1")
            prop(spin, "maximum", "number", "100")
            prop(spin, "value", "number", "1")
        else:
            raise ValueError(kind)


def build_form():
    ui = ET.Element("ui", version="4.0")
    ET.SubElement(ui, "class").text = "AutoFitSettings"
    window = ET.SubElement(ui, "widget", {"class": "QMainWindow", "name": "AutoFitSettings"})
    rect(window, 0, 0, 800, 700)
    text(window, "Auto-Anpassungs-Einstellungen", "windowTitle")
    icon = ET.SubElement(ET.SubElement(window, "property", name="windowIcon"), "iconset")
    ET.SubElement(icon, "normaloff").text = ":/icons/Icon_small.ico"

    central = ET.SubElement(window, "widget", {"class": "QWidget", "name": "centralWidget"})
    parameter_controls(central)
    fixed_widgets(central)

    tabs = ET.SubElement(ui, "tabstops")
    order = []
    for name in TAB_ROW_ORDER:
        order += [name, "button_%sValueTakeover" % name, name + "Min", name + "Value", name + "Max"]
    order += TAB_ORDER_TAIL
    for name in order:
        ET.SubElement(tabs, "tabstop").text = name
    ET.SubElement(ui, "resources")
    ET.SubElement(ui, "connections")
    return ui


def count_widgets(element):
    return sum(1 for _ in element.iter("widget"))


def main():
    assert len(ROWS) == 18 and sorted(TAB_ROW_ORDER) == sorted(r[0] for r in ROWS)
    form = build_form()
    # The window itself is not one of the form's widgets.
    assert count_widgets(form) - 1 == 195, count_widgets(form)
    write_form(form, "autofit/AutoFitSettings.ui")

if __name__ == "__main__":
    main()
