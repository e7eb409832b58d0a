#!/usr/bin/env python3
"""The program's square icon from the logo: the emblem in its circle, without the pill behind it,
the name or the swashes under the name.

    make_icon.py LOGO.svg OUT.svg
"""
import sys
import xml.etree.ElementTree as ET

SVG = "http://www.w3.org/2000/svg"
# The emblem's circle (centre 228,246, radius 164, stroke 8) with a little room around it.
VIEW = (52, 70, 352, 352)


def main(source, target):
    ET.register_namespace("", SVG)
    tree = ET.parse(source)
    root = tree.getroot()
    for child in list(root):
        # The pill and its shadow, the name, and the swashes: everything but the emblem's own parts.
        if child.tag in (f"{{{SVG}}}rect", f"{{{SVG}}}text", f"{{{SVG}}}path"):
            root.remove(child)
    root.set("viewBox", " ".join(str(v) for v in VIEW))
    root.set("width", str(VIEW[2]))
    root.set("height", str(VIEW[3]))
    tree.write(target, encoding="utf-8", xml_declaration=True)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
