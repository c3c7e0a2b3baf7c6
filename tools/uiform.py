"""Helpers shared by the scripts that write Brantol's designer forms
(make_mainwindow_form.py, make_autofit_form.py): the XML of properties,
geometry and texts, and the writing of a form file."""

import os
import sys
import xml.etree.ElementTree as ET


def prop(parent, name, kind, value=None, **attrs):
    p = ET.SubElement(parent, "property", name=name)
    v = ET.SubElement(p, kind, **attrs)
    if value is not None:
        v.text = value
    return v


def rect(parent, x, y, w, h):
    p = ET.SubElement(parent, "property", name="geometry")
    r = ET.SubElement(p, "rect")
    for tag, val in (("x", x), ("y", y), ("width", w), ("height", h)):
        ET.SubElement(r, tag).text = str(val)


def size(parent, name, w, h):
    p = ET.SubElement(parent, "property", name=name)
    s = ET.SubElement(p, "size")
    ET.SubElement(s, "width").text = str(w)
    ET.SubElement(s, "height").text = str(h)


def text(parent, value, name="text"):
    prop(parent, name, "string", value)


def untranslated(parent, name, value):
    prop(parent, name, "string", value, notr="true")


def write_form(ui, relative_target):
    """Writes the form below the repository root, indented as designer does."""
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    target = os.path.join(root, relative_target)
    tree = ET.ElementTree(ui)
    ET.indent(tree, space=" ")
    with open(target, "wb") as out:
        out.write(b'<?xml version="1.0" encoding="UTF-8"?>\n')
        tree.write(out, encoding="utf-8", xml_declaration=False)
        out.write(b"\n")
    print("wrote", relative_target, file=sys.stderr)
