"""Shared colours of the game's artwork (see assets/art/palette.md)."""

NAVY = "#1F2A44"        # outlines, icons on light ground, text
NAVY_SOFT = "#3A4766"   # secondary lines, soft shadows on light ground
WHITE = "#FFFFFF"

CREAM = "#FFF6E0"       # card faces, panels
IVORY = "#F6E7C1"       # picture window, name area, panel inner fields
SAND = "#E8D3A2"        # subtle details on cream

TABLE = "#1E6B5C"       # deep teal-green felt
TABLE_DARK = "#16574B"  # felt edge / vignette
TABLE_LIGHT = "#24806D" # felt centre light
WOOD = "#B8763E"        # table frame
WOOD_DARK = "#8A5429"   # frame grain, inner edge
WOOD_LIGHT = "#D39A5E"  # frame highlight

CORAL = "#FF7A6B"
CORAL_DARK = "#E0584A"
SUN = "#FFC93C"         # sunflower yellow
SUN_DARK = "#E8A81E"
SKY = "#5BC0EB"
SKY_DARK = "#3A9CCB"
LEAF = "#7BC950"
LEAF_DARK = "#5AA535"
VIOLET = "#9B7BD9"
VIOLET_DARK = "#7A5BBE"
