"""Writes every SVG of assets/art and its manifest.json:  python3 tools/art_sheet/draw/make_art.py"""
import sys
import os
sys.path.insert(0, os.path.dirname(__file__))
import kit
import cat

MODULES = [cat]
for extra in ('accessories', 'levels', 'hazards', 'items', 'ui'):
    if os.path.exists(os.path.join(os.path.dirname(__file__), extra + '.py')):
        MODULES.append(__import__(extra))

for m in MODULES:
    m.build()
kit.write_manifest()
print('%d sprites written to %s' % (len(kit.SPRITES), kit.OUT))
