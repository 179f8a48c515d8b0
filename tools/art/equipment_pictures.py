#!/usr/bin/env python3
"""Writes the equipment screen's item pictures, assets/art/equipment/<Item>_<1..4>.svg.

Each picture is one of the items' drawings on the stand of its upgrade level: a wooden board,
a white plate, a silver tray, a golden platter, with one star more per level. Edit a drawing or
a stand here and run the script again; the SVG files are committed, the build does not run it.
"""
import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "art", "equipment")

FOOD = {
    "Bread": """
  <path d="M40 124 Q38 70 100 66 Q162 70 160 124 L160 140 Q160 150 150 150 L50 150 Q40 150 40 140 Z" fill="#C9782F"/>
  <path d="M48 122 Q48 78 100 74 Q152 78 152 122 L152 134 Q152 140 146 140 L54 140 Q48 140 48 134 Z" fill="#F0AE58"/>
  <path d="M72 90 L84 112 M98 84 L108 108 M124 90 L132 112" stroke="#C6772B" stroke-width="7" stroke-linecap="round" fill="none"/>
  <ellipse cx="76" cy="84" rx="14" ry="6" fill="#FFFFFF" fill-opacity="0.3"/>""",
    "Chicken": """
  <g transform="rotate(-35 100 100)">
    <rect x="112" y="90" width="54" height="18" rx="9" fill="#FFF1DA"/>
    <circle cx="166" cy="90" r="12" fill="#FFF1DA"/>
    <circle cx="166" cy="108" r="12" fill="#FFF1DA"/>
    <ellipse cx="86" cy="99" rx="44" ry="36" fill="#B8612A"/>
    <ellipse cx="82" cy="94" rx="38" ry="29" fill="#E08A3C"/>
    <ellipse cx="70" cy="84" rx="14" ry="7" fill="#FFFFFF" fill-opacity="0.3"/>
  </g>""",
    "Rice": """
  <path d="M50 104 Q56 58 100 56 Q144 58 150 104 Z" fill="#FFFFFF"/>
  <ellipse cx="82" cy="80" rx="6" ry="3" fill="#E6E9EC"/><ellipse cx="104" cy="70" rx="6" ry="3" fill="#E6E9EC"/>
  <ellipse cx="122" cy="86" rx="6" ry="3" fill="#E6E9EC"/><ellipse cx="96" cy="92" rx="6" ry="3" fill="#E6E9EC"/>
  <ellipse cx="70" cy="96" rx="6" ry="3" fill="#E6E9EC"/><ellipse cx="134" cy="98" rx="6" ry="3" fill="#E6E9EC"/>
  <path d="M40 100 L160 100 Q156 148 100 150 Q44 148 40 100 Z" fill="#3F97D3"/>
  <path d="M44 114 L156 114 Q154 122 152 126 L48 126 Q46 122 44 114 Z" fill="#FFFFFF" fill-opacity="0.85"/>
  <circle cx="70" cy="120" r="3" fill="#3F97D3"/><circle cx="100" cy="120" r="3" fill="#3F97D3"/><circle cx="130" cy="120" r="3" fill="#3F97D3"/>""",
    "Biryani": """
  <path d="M46 98 Q52 50 100 48 Q148 50 154 98 Z" fill="#F2B23A"/>
  <ellipse cx="78" cy="78" rx="6" ry="3" fill="#FFFFFF"/><ellipse cx="120" cy="70" rx="6" ry="3" fill="#FFFFFF"/>
  <ellipse cx="100" cy="88" rx="6" ry="3" fill="#FFF3C4"/><ellipse cx="132" cy="88" rx="6" ry="3" fill="#E8801E"/>
  <ellipse cx="66" cy="92" rx="6" ry="3" fill="#E8801E"/>
  <ellipse cx="104" cy="62" rx="20" ry="13" fill="#A6531F"/><ellipse cx="101" cy="59" rx="15" ry="9" fill="#C8692B"/>
  <ellipse cx="80" cy="60" rx="10" ry="5" fill="#3FA34D" transform="rotate(-30 80 60)"/>
  <ellipse cx="128" cy="62" rx="9" ry="4" fill="#3FA34D" transform="rotate(25 128 62)"/>
  <path d="M40 96 L160 96 L150 138 Q100 154 50 138 Z" fill="#C25E2B"/>
  <rect x="34" y="90" width="132" height="14" rx="7" fill="#9A4720"/>
  <path d="M56 114 Q100 124 144 114" stroke="#E38A4E" stroke-width="6" fill="none" stroke-linecap="round"/>""",
    "Beer": """
  <path d="M132 84 h12 q16 0 16 16 v20 q0 16 -16 16 h-12" fill="none" stroke="#DCE6EE" stroke-width="12"/>
  <rect x="58" y="66" width="76" height="86" rx="10" fill="#F2A01F"/>
  <rect x="68" y="78" width="10" height="62" rx="5" fill="#FFD27A"/>
  <circle cx="104" cy="112" r="4" fill="#FFE0A0"/><circle cx="116" cy="96" r="3" fill="#FFE0A0"/><circle cx="96" cy="130" r="3" fill="#FFE0A0"/>
  <circle cx="66" cy="64" r="15" fill="#FFFFFF"/><circle cx="88" cy="56" r="17" fill="#FFFFFF"/>
  <circle cx="112" cy="58" r="16" fill="#FFFFFF"/><circle cx="130" cy="66" r="13" fill="#FFFFFF"/>
  <rect x="58" y="62" width="76" height="16" fill="#FFFFFF"/>""",
    "Bhujia": """
  <path d="M46 104 Q54 56 100 54 Q146 56 154 104 Z" fill="#F3C24F"/>
  <path d="M62 94 q6 -10 12 0 t12 0 M90 78 q6 -10 12 0 t12 0 M112 96 q6 -10 12 0 t12 0 M74 74 q5 -8 10 0 M118 72 q5 -8 10 0 M84 98 q5 -8 10 0"
        stroke="#D99A1E" stroke-width="5" fill="none" stroke-linecap="round"/>
  <circle cx="96" cy="66" r="4" fill="#7BB661"/><circle cx="130" cy="86" r="4" fill="#7BB661"/><circle cx="68" cy="84" r="4" fill="#7BB661"/>
  <path d="M40 100 L160 100 Q154 146 100 148 Q46 146 40 100 Z" fill="#D4562F"/>
  <path d="M52 116 Q100 128 148 116" stroke="#F08A5D" stroke-width="6" fill="none" stroke-linecap="round"/>""",
    "Chatni": """
  <g transform="rotate(30 128 70)">
    <rect x="120" y="30" width="14" height="62" rx="7" fill="#B9C6CF"/>
    <ellipse cx="127" cy="96" rx="16" ry="20" fill="#B9C6CF"/>
  </g>
  <ellipse cx="100" cy="102" rx="58" ry="16" fill="#3E9A44"/>
  <ellipse cx="84" cy="100" rx="7" ry="3" fill="#2C7A33"/><ellipse cx="112" cy="104" rx="7" ry="3" fill="#2C7A33"/>
  <ellipse cx="100" cy="96" rx="6" ry="2.5" fill="#7CCB6B"/>
  <path d="M40 102 L160 102 Q154 148 100 150 Q46 148 40 102 Z" fill="#FFFFFF"/>
  <path d="M40 102 L160 102 Q159 110 157 116 L43 116 Q41 110 40 102 Z" fill="#E4EAEF"/>
  <path d="M60 130 Q100 140 140 130" stroke="#7CCB6B" stroke-width="6" fill="none" stroke-linecap="round"/>""",
    "Litti": """
  <circle cx="70" cy="118" r="29" fill="#9C5A27"/><circle cx="65" cy="112" r="22" fill="#BE7838"/>
  <circle cx="130" cy="118" r="29" fill="#9C5A27"/><circle cx="125" cy="112" r="22" fill="#BE7838"/>
  <circle cx="100" cy="82" r="29" fill="#9C5A27"/><circle cx="95" cy="76" r="22" fill="#BE7838"/>
  <circle cx="60" cy="120" r="3" fill="#6E3B16"/><circle cx="78" cy="108" r="3" fill="#6E3B16"/>
  <circle cx="122" cy="122" r="3" fill="#6E3B16"/><circle cx="138" cy="110" r="3" fill="#6E3B16"/>
  <circle cx="92" cy="86" r="3" fill="#6E3B16"/><circle cx="108" cy="74" r="3" fill="#6E3B16"/>
  <path d="M92 56 Q100 52 108 56 L106 64 Q100 60 94 64 Z" fill="#FFD95A"/>
  <ellipse cx="88" cy="70" rx="8" ry="4" fill="#FFFFFF" fill-opacity="0.35"/>""",
}

BACKDROP = ["#FFE7C2", "#CFEFFF", "#E7DDFF", "#FFE38A"]

STAND = [
    # A wooden board.
    """<rect x="28" y="142" width="144" height="22" rx="11" fill="#A8683A"/>
  <rect x="28" y="140" width="144" height="16" rx="8" fill="#CC8C55"/>""",
    # A white plate.
    """<ellipse cx="100" cy="152" rx="80" ry="17" fill="#CBD5DE"/>
  <ellipse cx="100" cy="148" rx="80" ry="17" fill="#FFFFFF"/>
  <ellipse cx="100" cy="148" rx="56" ry="10" fill="#EEF2F5"/>""",
    # A silver tray.
    """<ellipse cx="100" cy="153" rx="84" ry="18" fill="#8593A0"/>
  <ellipse cx="100" cy="149" rx="84" ry="18" fill="#C5CFD8"/>
  <ellipse cx="100" cy="148" rx="66" ry="12" fill="#E3E9EE"/>""",
    # A golden platter with handles.
    """<rect x="8" y="140" width="26" height="12" rx="6" fill="#C58A10"/>
  <rect x="166" y="140" width="26" height="12" rx="6" fill="#C58A10"/>
  <ellipse cx="100" cy="154" rx="86" ry="19" fill="#C58A10"/>
  <ellipse cx="100" cy="149" rx="86" ry="19" fill="#F2B91E"/>
  <ellipse cx="100" cy="148" rx="66" ry="12" fill="#FFD65C"/>""",
]


def star(cx, cy, r):
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * 0.45
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="#FFC53D"/>'


def stars(level):
    n = level - 1
    xs = {0: [], 1: [100], 2: [86, 114], 3: [72, 100, 128]}[n]
    out = [star(x, 24, 12) for x in xs]
    if level == 4:
        for x, y in ((30, 52), (172, 48), (176, 112)):
            out.append(f'<path d="M{x} {y - 9} L{x + 3} {y - 3} L{x + 9} {y} L{x + 3} {y + 3} L{x} {y + 9} '
                       f'L{x - 3} {y + 3} L{x - 9} {y} L{x - 3} {y - 3} Z" fill="#FFFFFF"/>')
    return "\n  ".join(out)


def picture(food, level):
    return f"""<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 200" width="200" height="200">
  <circle cx="100" cy="104" r="92" fill="{BACKDROP[level - 1]}"/>
  {STAND[level - 1]}
  {FOOD[food].strip()}
  {stars(level)}
</svg>
"""


def main():
    os.makedirs(OUT, exist_ok=True)
    for food in FOOD:
        for level in range(1, 5):
            with open(os.path.join(OUT, f"{food}_{level}.svg"), "w") as f:
                f.write(picture(food, level))


if __name__ == "__main__":
    main()
