"""Birds and dogs with their per-level skins, their glow and the pop puff."""
from kit import *


def bird(kind, frame):
    body = {'house': '#5ab0ff', 'moon': '#b58cff', 'pirate': '#38c172'}[kind]
    belly = {'house': '#d9f0ff', 'moon': '#eadcff', 'pirate': '#ffe27a'}[kind]
    wing = {'house': '#3a8de0', 'moon': '#8f63e6', 'pirate': '#e8505b'}[kind]
    b = []
    # tail feathers (the bird flies to the left, facing left)
    b.append(path('M74,44 L94,34 L90,48 L96,58 L74,54 Z', fill=wing))
    if kind == 'pirate':
        b.append(path('M76,46 L98,44 L94,56 Z', fill='#3ab0ff'))
    b.append(ellipse(50, 48, 28, 22, fill=body))
    b.append(path('M32,56 Q48,70 66,58 Q50,62 32,56 Z', fill=belly, stroke=None))
    # beak and eye
    if kind == 'pirate':
        b.append(path('M24,40 Q10,40 12,54 Q18,50 26,52 Z', fill='#ffd23f'))
    else:
        b.append(poly([(24, 44), (10, 49), (24, 54)], fill='#ffb03a'))
    b.append(circle(36, 40, 6, fill='#ffffff', stroke=INK, sw=3))
    b.append(circle(35, 40, 3, fill=INK, stroke=None))
    b.append(path('M30,32 L42,34', fill=None, stroke=INK, sw=4))  # a cross little brow
    # wing up or down
    if frame == 0:
        b.append(path('M52,40 Q60,8 82,6 Q78,26 66,44 Z', fill=wing))
    else:
        b.append(path('M50,50 Q62,80 84,82 Q80,62 66,48 Z', fill=wing))
    if kind == 'moon':
        b.append(circle(40, 44, 26, fill='#bfeaff', fill_opacity=0.35, stroke='#ffffff', sw=4))
        b.append(path('M22,34 Q28,22 40,20', fill=None, stroke='#ffffff', sw=4))
        b.append(rect(52, 60, 14, 8, rx=3, fill='#d8d8e4', stroke=INK, sw=3))
    if kind == 'pirate':
        b.append(path('M26,30 Q40,14 58,28 L54,32 Q40,24 30,34 Z', fill='#2e2a3a'))
    return b


def dog(kind, frame):
    fur = {'house': '#d99a5c', 'moon': '#c8c8d6', 'pirate': '#a8744a'}[kind]
    dark = {'house': '#a8683a', 'moon': '#8a8aa0', 'pirate': '#6f4528'}[kind]
    b = []
    legs = [(40, 20), (56, -20), (104, 20), (120, -20)] if frame == 0 else [(40, -10), (56, 10), (104, -10), (120, 10)]
    for i, (x, a) in enumerate(legs):
        col = dark if i % 2 else fur
        b.append(g([rect(-8, 0, 16, 30, rx=8, fill=col), ellipse(-2, 30, 11, 6, fill=col)],
                   transform='translate(%d 62) rotate(%d)' % (x, a)))
    b.append(path('M136,40 Q160,20 158,6 Q150,18 132,32 Z', fill=fur))  # tail up
    b.append(rect(30, 30, 112, 44, rx=22, fill=fur))
    b.append(ellipse(92, 40, 18, 8, fill=dark, stroke=None))
    # head facing left
    b.append(ellipse(36, 36, 30, 26, fill=fur))
    b.append(ellipse(14, 46, 18, 13, fill='#fff1e0'))
    b.append(ellipse(2, 40, 7, 6, fill=INK, stroke=None))
    b.append(path('M8,56 Q16,62 24,56', fill=None, stroke=INK, sw=3.5))
    b.append(path('M14,58 Q16,70 22,60', fill='#ff7f9c', stroke=INK, sw=2.5))
    b.append(path('M46,14 Q70,8 66,42 Q54,34 46,14 Z', fill=dark))  # floppy ear
    if kind == 'pirate':
        b.append(path('M6,22 L60,30', fill=None, stroke=INK, sw=3))
        b.append(ellipse(28, 32, 9, 8, fill='#2e2a3a', stroke=None))
        b.append(path('M10,14 Q34,-4 60,14 L58,20 Q34,6 12,20 Z', fill='#e8505b'))
    else:
        b.append(circle(28, 30, 6, fill='#ffffff', stroke=INK, sw=3))
        b.append(circle(26, 31, 3, fill=INK, stroke=None))
        b.append(path('M20,20 L34,22', fill=None, stroke=INK, sw=4))
    if kind == 'house':
        b.append(path('M58,52 Q60,64 54,70', fill=None, stroke='#e8505b', sw=7))
        b.append(circle(55, 70, 4, fill='#ffd23f', stroke=INK, sw=2))
    if kind == 'moon':
        b.append(circle(32, 38, 36, fill='#bfeaff', fill_opacity=0.3, stroke='#ffffff', sw=4))
        b.append(path('M8,26 Q14,10 30,6', fill=None, stroke='#ffffff', sw=4))
        b.append(rect(96, 18, 28, 18, rx=5, fill='#e8e8f0', stroke=INK, sw=3))
        b.append(circle(110, 27, 3, fill='#ff5b5b', stroke=None))
    return b


def build():
    for kind in ('house', 'moon', 'pirate'):
        for f in range(2):
            sprite('hazards/bird_%s%d' % (kind, f), 1.0, 0.9, bird(kind, f),
                   anchor='bird, flies left; frames 0/1 flap' + {'house': '', 'moon': ' (skin "Scifi")',
                                                                 'pirate': ' (skin "Pirate", a parrot)'}[kind])
    for kind in ('house', 'moon', 'pirate'):
        for f in range(2):
            sprite('hazards/dog_%s%d' % (kind, f), 1.6, 1.0, dog(kind, f), pivot=(0.5, 0.05),
                   anchor='dog, runs left; frames 0/1 run' + {'house': '', 'moon': ' (skin "Scifi")',
                                                              'pirate': ' (eyepatch and bandana)'}[kind])
    sprite('hazards/glow', 1.6, 1.6, [circle(80, 80, 78, fill='url(#hg)', stroke=None)],
           defs=rad('hg', 0.5, 0.5, 0.5, [(0, '#ff6a6a', 0.55), (0.6, '#ff6a6a', 0.25), (1, '#ff6a6a', 0)]),
           anchor='soft red glow behind a bird or dog')
    for i, (s, o) in enumerate(((0.6, 1.0), (1.0, 0.85), (1.3, 0.45))):
        puffs = [(50, 50, 26), (30, 40, 18), (70, 38, 18), (34, 66, 16), (68, 66, 17)]
        body = [circle(50 + (x - 50) * s, 50 + (y - 50) * s, r * s, fill='#ffffff', stroke='#cfd4e6', sw=4,
                       opacity=o) for x, y, r in puffs]
        body += [sparkle(50 + 40 * s, 50 - 36 * s, 8 * s, fill='#ffe27a'), sparkle(50 - 40 * s, 50 + 34 * s, 6 * s, fill='#ffe27a')]
        sprite('fx/pop%d' % i, 1.0, 1.0, body, anchor='pop puff, frames 0..2 as it grows and fades')
    sprite('fx/sparkle', 0.4, 0.4, [sparkle(20, 20, 18, fill='#fff6b0'), circle(20, 20, 4, fill='#ffffff', stroke=None)],
           anchor='one particle of coin and power-up bursts')
    sprite('fx/dust', 0.3, 0.3, [circle(15, 15, 11, fill='#ffffff', stroke='#cfd4e6', sw=3, opacity=0.8)],
           anchor='one particle of landings and puffs')
