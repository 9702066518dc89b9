"""The three levels: house, moon, pirate ship; and the space scenery of the flight stage."""
import random
from kit import *

# light greys for ground tiles: the game tints them per level (multiply)
G0, G1, G2, G3 = '#ffffff', '#ebebef', '#d3d3da', '#a9a9b4'
GI = '#6b6675'


def shards(prefix, fill, hi):
    shapes = [
        [(4, 20), (14, 4), (26, 10), (22, 26)],
        [(2, 8), (24, 2), (20, 22), (8, 26)],
        [(6, 4), (26, 14), (12, 26), (2, 14)],
    ]
    for i, pts in enumerate(shapes):
        sprite('%s/pot_shard%d' % (prefix, i), 0.3, 0.3,
               [poly(pts, fill=fill, stroke=INK, sw=3.5),
                line(pts[0][0] + 4, pts[0][1] - 2, pts[1][0], pts[1][1] + 4, stroke=hi, sw=3)],
               anchor='one piece of the shatter burst')


def stars_field(rng, n, w, h, ymax, colours=('#ffffff', '#fff3b0', '#bfe4ff')):
    b = []
    for _ in range(n):
        x, y = rng.uniform(0, w), rng.uniform(0, ymax)
        r = rng.choice([1.5, 2, 2.5, 3])
        c = rng.choice(colours)
        b.append(circle(round(x, 1), round(y, 1), r, fill=c, stroke=None, opacity=rng.choice([0.6, 0.8, 1])))
    for _ in range(n // 12):
        b.append(sparkle(round(rng.uniform(0, w), 1), round(rng.uniform(0, ymax), 1), rng.choice([7, 9, 12])))
    return b


def crazy_eye(name, iris, ring):
    b = [circle(25, 25, 21, fill='#ffffff'),
         path('M25,25 m0,-3 a3,3 0 1,1 -3,3 a6,6 0 1,1 6,6 a9,9 0 1,1 -9,-9 a12,12 0 1,1 12,12 '
              'a15,15 0 1,1 -15,-15', fill=None, stroke=iris, sw=3.5),
         circle(25, 25, 3.5, fill=INK, stroke=None),
         circle(19, 14, 3, fill='#ffffff', stroke=None)]
    if ring:
        b.insert(0, circle(25, 25, 23.5, fill=ring, stroke=None))
    sprite(name, 0.5, 0.5, b, anchor='spins about its centre')


# ------------------------------------------------------------------------------------- house
WOOD = '#c98a4b'; WOOD_D = '#9a5f2e'; WOOD_L = '#e2ac6c'


def house():
    # background: warm wallpaper, wainscot, a baseboard
    b = [rect(0, 0, 1920, 1080, fill='url(#hw)', stroke=None)]
    for x in range(0, 1920, 120):
        b.append(rect(x + 40, 0, 40, 700, fill='#f7d9a6', stroke=None, opacity=0.6))
    for x in range(60, 1920, 120):
        for y in range(60, 700, 120):
            b.append(path('M%d,%d q-8,-10 0,-16 q8,6 0,16 z' % (x, y), fill='#e9b97c', stroke=None))
    b.append(rect(0, 700, 1920, 380, fill='#b97840', stroke=None))
    b.append(rect(0, 688, 1920, 24, fill='#8f552a', stroke=None))
    for x in range(30, 1920, 240):
        b.append(rect(x, 745, 180, 250, rx=14, fill='#c88a50', stroke='#8f552a', sw=6))
    b.append(rect(0, 1020, 1920, 60, fill='#8f552a', stroke=None))
    sprite('house/background', 19.2, 10.8, b,
           defs=lin('hw', 0, 0, 0, 1, [(0, '#ffe8bd'), (1, '#f9d39a')]),
           anchor='full-screen back wall; scroll slowly or keep still')

    # ground: floorboards, tiles left-right
    b = [rect(0, 0, 200, 120, fill=G1, stroke=None),
         rect(0, 0, 200, 14, fill=G0, stroke=None), line(0, 14, 200, 14, stroke=GI, sw=4)]
    for y in (14, 50, 86):
        b.append(line(0, y, 200, y, stroke=G3, sw=3))
    for x, y in ((60, 14), (160, 14), (20, 50), (120, 50), (80, 86), (180, 86)):
        b.append(line(x, y, x, y + 36, stroke=G3, sw=3))
    for x, y in ((30, 30), (100, 66), (150, 28), (40, 104), (140, 102)):
        b.append(path('M%d,%d q14,-5 28,0' % (x, y), fill=None, stroke=G2, sw=3))
    b.append(line(0, 2, 200, 2, stroke=GI, sw=4))
    sprite('house/ground', 2.0, 1.2, b, pivot=(0.5, 1), tint=True,
           anchor='top edge is the walking surface; tiles horizontally')

    # obstacles
    sprite('house/chair', 1.0, 1.5, [
        rect(12, 8, 16, 134, rx=6, fill=WOOD_D),
        rect(10, 20, 24, 12, rx=4, fill=WOOD), rect(10, 46, 24, 12, rx=4, fill=WOOD),
        rect(72, 80, 14, 62, rx=6, fill=WOOD_D),
        rect(6, 70, 88, 18, rx=8, fill=WOOD),
        rect(14, 88, 14, 54, rx=6, fill=WOOD_D),
        rect(16, 60, 68, 14, rx=7, fill='#e8505b'),
        line(20, 74, 80, 74, stroke=WOOD_L, sw=3)], pivot=(0.5, 0), anchor='obstacle, stands on the ground')
    sprite('house/table', 1.8, 1.2, [
        rect(22, 40, 16, 76, rx=6, fill=WOOD_D), rect(142, 40, 16, 76, rx=6, fill=WOOD_D),
        rect(6, 22, 168, 22, rx=8, fill=WOOD),
        path('M10,30 L170,30 L160,70 Q140,60 120,70 Q100,60 80,70 Q60,60 40,70 Q20,60 20,70 Z',
             fill='#ffffff', stroke=INK, sw=4),
        path('M40,44 l6,6 M80,46 l6,6 M120,44 l6,6', fill=None, stroke='#e8505b', sw=4),
        rect(70, 4, 40, 22, rx=6, fill='#5ab0ff'),
        path('M78,10 l0,10 M102,10 l0,10', fill=None, stroke='#ffffff', sw=3)],
        pivot=(0.5, 0), anchor='obstacle')
    sprite('house/lamp', 0.9, 2.2, [
        ellipse(45, 208, 32, 8, fill=WOOD_D),
        rect(40, 60, 10, 148, rx=4, fill='#8a7a9a'),
        path('M14,66 L28,8 L62,8 L76,66 Z', fill='#ffd97a'),
        path('M24,52 L66,52', fill=None, stroke='#f0b43c', sw=5),
        path('M30,16 L24,46', fill=None, stroke='#fff6d0', sw=5)],
        pivot=(0.5, 0), anchor='obstacle')
    sprite('house/books', 0.9, 1.0, [
        rect(6, 72, 78, 22, rx=4, fill='#5ab0ff'), rect(12, 52, 70, 20, rx=4, fill='#e8505b'),
        rect(4, 32, 74, 20, rx=4, fill='#5bbf6a'), rect(14, 12, 62, 20, rx=4, fill='#ffd23f'),
        line(70, 78, 70, 88, stroke='#ffffff', sw=3), line(20, 58, 20, 66, stroke='#ffffff', sw=3),
        line(64, 38, 64, 46, stroke='#ffffff', sw=3), line(24, 18, 24, 26, stroke='#ffffff', sw=3)],
        pivot=(0.5, 0), anchor='obstacle')

    # pot: hangs from the top of its rope
    sprite('house/pot', 0.8, 1.3, [
        path('M40,2 L22,60 M40,2 L58,60', fill=None, stroke='#8a6a4a', sw=4),
        circle(40, 4, 4, fill='#8a6a4a', stroke=None),
        path('M18,58 Q24,40 34,52 Q36,30 44,50 Q52,34 58,56 Z', fill='#5bbf6a'),
        circle(28, 44, 6, fill='#ff6fa5'), circle(50, 40, 6, fill='#ffd23f'),
        path('M12,60 L68,60 L60,122 Q40,128 20,122 Z', fill='#e0804a'),
        rect(8, 56, 64, 14, rx=5, fill='#c9653a'),
        path('M22,78 L26,112', fill=None, stroke='#f2a070', sw=5)],
        pivot=(0.5, 1), anchor='hanging point at the top of the rope (joint anchor)')
    shards('house', '#e0804a', '#f2a070')

    # climbable bookshelf
    b = [rect(6, 6, 148, 308, rx=8, fill=WOOD_D), rect(18, 18, 124, 284, rx=4, fill='#7a4622', stroke=None)]
    rng = random.Random(3)
    cols = ['#e8505b', '#5ab0ff', '#5bbf6a', '#ffd23f', '#a05cf0', '#ff9a3c']
    for sy in (84, 156, 228, 300):
        x = 22
        while x < 134:
            w = rng.choice([12, 14, 16, 18]); h = rng.choice([48, 54, 58])
            if x + w > 138: break
            b.append(rect(x, sy - h, w, h, rx=3, fill=rng.choice(cols), stroke=INK, sw=3))
            x += w + 2
        b.append(rect(10, sy - 2, 140, 12, rx=4, fill=WOOD))
    sprite('house/bookshelf', 1.6, 3.2, b, pivot=(0.5, 0), anchor='climbable ("Escalable"), stands on the ground')

    # window: frame with an open pane, and the garden view behind it
    sprite('house/window_frame', 2.4, 2.0, [
        path('M8,8 L232,8 L232,192 L8,192 Z M28,28 L28,172 L212,172 L212,28 Z', fill=WOOD,
             fill_rule='evenodd'),
        rect(114, 28, 12, 144, fill=WOOD, stroke=INK, sw=4), rect(28, 94, 184, 12, fill=WOOD, stroke=INK, sw=4),
        rect(0, 184, 240, 16, rx=6, fill=WOOD_D),
        path('M30,30 L70,30 L30,70 Z', fill='#ffffff', stroke=None, opacity=0.35)],
        anchor='draw above window_view; the glass is open')
    b = [rect(0, 0, 400, 180, fill='#9fdcff', stroke=None),
         ellipse(80, 40, 40, 14, fill='#ffffff', stroke=None), ellipse(290, 30, 50, 16, fill='#ffffff', stroke=None),
         circle(350, 50, 18, fill='#ffe27a', stroke=None),
         path('M0,130 Q100,90 200,125 Q300,95 400,130 L400,180 L0,180 Z', fill='#7fd08a', stroke=None)]
    for x in (60, 170, 310):
        b.append(rect(x - 5, 90, 10, 40, fill='#9a5f2e', stroke=None))
        b.append(circle(x, 82, 26, fill='#4fae5e', stroke=None))
    for x in range(0, 400, 24):
        b.append(rect(x, 138, 14, 42, rx=4, fill='#ffffff', stroke='#d8c9b8', sw=2))
    sprite('house/window_view', 4.0, 1.8, b, anchor='garden that slides behind the window frame; clip it to the opening with a sprite mask')

    # random wall decorations
    def frame(body, fill='#fff1d6'):
        return [rect(4, 4, 92, 112, rx=6, fill=WOOD_D), rect(14, 14, 72, 92, rx=3, fill=fill, stroke=INK, sw=3)] + body
    sprite('house/picture0', 1.0, 1.2, frame([
        path('M24,60 Q44,40 62,58 L74,48 L72,72 L62,62 Q44,80 24,60 Z', fill='#5ab0ff', stroke=INK, sw=3),
        circle(34, 58, 2.5, fill=INK, stroke=None)]), anchor='wall decoration (random picture)')
    sprite('house/picture1', 1.0, 1.2, frame([
        circle(50, 62, 20, fill='#ff6fa5', stroke=INK, sw=3),
        path('M36,52 Q50,64 64,52 M34,66 Q50,78 66,66 M50,42 Q40,62 50,82', fill=None, stroke='#c23a78', sw=3),
        path('M68,74 Q80,90 70,98', fill=None, stroke='#c23a78', sw=3)], '#d9f0ff'),
        anchor='wall decoration (random picture)')
    sprite('house/picture2', 1.0, 1.2, frame([
        circle(50, 66, 18, fill='#c8c8d0', stroke=INK, sw=3),
        circle(36, 48, 9, fill='#c8c8d0', stroke=INK, sw=3), circle(64, 48, 9, fill='#c8c8d0', stroke=INK, sw=3),
        circle(44, 64, 2.5, fill=INK, stroke=None), circle(56, 64, 2.5, fill=INK, stroke=None),
        circle(50, 72, 3, fill='#ff7f9c', stroke=None)], '#e3f7d5'), anchor='wall decoration (random picture)')

    # door with a paw that slides out under it
    sprite('house/door', 1.4, 2.6, [
        rect(6, 6, 128, 238, rx=10, fill=WOOD), rect(22, 24, 96, 80, rx=8, fill=WOOD_L, stroke=INK, sw=4),
        rect(22, 120, 96, 100, rx=8, fill=WOOD_L, stroke=INK, sw=4), circle(110, 140, 7, fill='#ffd23f'),
        rect(0, 244, 140, 16, fill='#3a2d45', stroke=None)],
        pivot=(0.5, 0), anchor='the paw slides out of the gap at its bottom')
    sprite('house/paw', 0.9, 0.4, [
        path('M90,6 L40,6 Q10,6 8,20 Q10,34 40,34 L90,34 Z', fill='#ffb86b', stroke=INK),
        circle(14, 12, 5, fill='#ffd6dd', stroke=None), circle(12, 24, 5, fill='#ffd6dd', stroke=None),
        ellipse(28, 20, 8, 7, fill='#ffd6dd', stroke=None),
        path('M60,10 L60,30 M74,10 L74,30', fill=None, stroke='#e08f3c', sw=4)],
        pivot=(0.8, 0.5), anchor='moving paw, reaches left')
    crazy_eye('house/crazy_eye', '#e8505b', None)
    sprite('house/cuckoo_clock', 1.2, 1.6, [
        poly([(4, 56), (60, 6), (116, 56)], fill=WOOD_D),
        rect(14, 50, 92, 100, rx=8, fill=WOOD),
        circle(36, 86, 16, fill='#fff1d6', stroke=INK, sw=4), circle(84, 86, 16, fill='#fff1d6', stroke=INK, sw=4),
        path('M50,116 Q60,126 70,116', fill=None, stroke=INK, sw=4),
        rect(50, 20, 20, 20, rx=4, fill='#3a2d45', stroke=None)],
        anchor='holds two crazy eyes at (-0.24, 0.34) and (0.24, 0.34) from its centre... in px (36,86),(84,86)')
    # start of the level: a cosy doorway arch
    sprite('house/arch', 3.0, 4.0, [
        path('M20,400 L20,120 Q20,20 150,20 Q280,20 280,120 L280,400 L236,400 L236,130 Q236,64 150,64 '
             'Q64,64 64,130 L64,400 Z', fill=WOOD),
        path('M44,396 L44,124 Q44,44 150,42', fill=None, stroke=WOOD_L, sw=5),
        circle(150, 40, 20, fill='#ffd23f'),
        path('M150,30 l4,8 9,1 -7,6 2,9 -8,-5 -8,5 2,-9 -7,-6 9,-1 z', fill='#ffffff', stroke=None),
        rect(90, 380, 120, 16, rx=8, fill='#e8505b')],
        pivot=(0.5, 0), anchor='marks the start of the house level')


# -------------------------------------------------------------------------------------- moon
ROCK = '#9a9aae'; ROCK_D = '#6f6f86'; ROCK_L = '#c3c3d3'


def moon():
    rng = random.Random(7)
    b = [rect(0, 0, 1920, 1080, fill='url(#ms)', stroke=None)]
    b += stars_field(rng, 160, 1920, 1080, 760)
    b.append(circle(1560, 230, 120, fill='#3f8cff', stroke=None))
    b.append(path('M1480,170 Q1520,140 1560,170 Q1600,200 1570,240 Q1520,260 1500,230 Q1470,210 1480,170 Z',
                  fill='#5bd06a', stroke=None))
    b.append(path('M1600,260 Q1640,250 1650,290 Q1620,320 1590,300 Z', fill='#5bd06a', stroke=None))
    b.append(circle(1560, 230, 120, fill='url(#me)', stroke=None))
    b.append(circle(1560, 230, 128, fill=None, stroke='#8fd0ff', sw=8, opacity=0.35))
    b.append(path('M0,820 Q240,720 480,800 Q760,700 1040,790 Q1320,720 1600,800 Q1760,750 1920,790 '
                  'L1920,1080 L0,1080 Z', fill='#4c4f72', stroke=None))
    b.append(path('M0,900 Q300,840 620,900 Q980,830 1320,890 Q1640,840 1920,880 L1920,1080 L0,1080 Z',
                  fill='#5f6288', stroke=None))
    for x, y, r in ((300, 960, 50), (900, 940, 36), (1500, 975, 60)):
        b.append(ellipse(x, y, r, r * 0.35, fill='#4c4f72', stroke=None))
    sprite('moon/background', 19.2, 10.8, b, defs=lin('ms', 0, 0, 0, 1, [(0, '#0b0f2e'), (1, '#2b2f66')]) +
           rad('me', 0.35, 0.3, 0.75, [(0, '#ffffff', 0.0), (0.7, '#0b1040', 0.0), (1, '#0b1040', 0.45)]),
           anchor='full-screen sky with the earth')
    # ground: bumpy grey crust with craters; both ends meet at the same height
    b = [path('M0,8 Q25,0 50,6 Q75,12 100,6 Q125,0 150,6 Q175,12 200,8 L200,120 L0,120 Z', fill=G1, stroke=None),
         path('M0,8 Q25,0 50,6 Q75,12 100,6 Q125,0 150,6 Q175,12 200,8', fill=None, stroke=GI, sw=4)]
    for x, y, r in ((40, 40, 16), (130, 34, 22), (90, 84, 14), (170, 90, 12), (20, 96, 9)):
        b.append(ellipse(x, y, r, r * 0.55, fill=G2, stroke=G3, sw=3))
        b.append(ellipse(x + 2, y + 2, r * 0.6, r * 0.3, fill=G3, stroke=None, opacity=0.5))
    sprite('moon/ground', 2.0, 1.2, b, pivot=(0.5, 1), tint=True,
           anchor='top edge is the walking surface; tiles horizontally')
    sprite('moon/rock', 1.2, 0.9, [
        path('M6,86 Q0,40 30,26 Q50,4 78,16 Q110,22 114,60 Q118,82 110,86 Z', fill=ROCK),
        ellipse(44, 50, 12, 8, fill=ROCK_D, stroke=None), ellipse(80, 36, 8, 5, fill=ROCK_D, stroke=None),
        path('M30,34 Q40,22 56,20', fill=None, stroke=ROCK_L, sw=5)], pivot=(0.5, 0), anchor='obstacle')
    sprite('moon/flag', 1.0, 1.8, [
        ellipse(24, 172, 18, 6, fill=ROCK_D),
        rect(20, 10, 8, 164, rx=3, fill='#d8d8e4'),
        path('M28,16 Q56,6 92,18 L92,72 Q60,60 28,70 Z', fill='#ff6fa5'),
        path('M50,30 q6,-8 12,0 q6,-8 12,0 q0,10 -12,18 q-12,-8 -12,-18 z', fill='#ffffff', stroke=None)],
        pivot=(0.5, 0), anchor='obstacle')
    sprite('moon/rover', 1.8, 1.2, [
        line(60, 40, 50, 8, stroke=INK, sw=4), circle(50, 8, 6, fill='#ff6fa5'),
        rect(20, 36, 140, 44, rx=12, fill='#e8e8f0'),
        rect(100, 44, 46, 24, rx=6, fill='#5ab0ff'),
        path('M106,50 L120,50', fill=None, stroke='#ffffff', sw=4),
        rect(28, 48, 60, 10, rx=5, fill='#ffd23f'),
        circle(40, 92, 20, fill='#5d5d72'), circle(90, 92, 20, fill='#5d5d72'), circle(140, 92, 20, fill='#5d5d72'),
        circle(40, 92, 7, fill='#c3c3d3'), circle(90, 92, 7, fill='#c3c3d3'), circle(140, 92, 7, fill='#c3c3d3')],
        pivot=(0.5, 0), anchor='obstacle')
    sprite('moon/dish', 1.2, 1.6, [
        rect(54, 80, 12, 70, rx=4, fill='#b8b8c8'), poly([(30, 154), (60, 120), (90, 154)], fill='#8a8aa0'),
        path('M10,40 Q20,100 90,84 Q60,60 10,40 Z', fill='#e8e8f0'),
        line(50, 70, 76, 30, stroke=INK, sw=4), circle(78, 28, 7, fill='#ff5b5b')],
        pivot=(0.5, 0), anchor='obstacle')
    # pot: glass dome with a glowing alien sprout, hanging from a chain
    sprite('moon/pot', 0.8, 1.3, [
        path('M40,2 L40,40', fill=None, stroke='#b8b8c8', sw=5),
        rect(20, 36, 40, 10, rx=4, fill='#b8b8c8'),
        path('M12,90 Q10,44 40,42 Q70,44 68,90 Z', fill='#bfeaff', fill_opacity=0.55),
        path('M40,88 Q36,70 44,58 Q50,52 46,64 Q40,74 42,88 Z', fill='#7dff9a'),
        circle(46, 56, 6, fill='#c6ff7a'),
        path('M22,80 Q20,56 34,50', fill=None, stroke='#ffffff', sw=4, opacity=0.8),
        rect(8, 88, 64, 28, rx=8, fill='#7a7a94'),
        circle(22, 102, 4, fill='#7dff9a', stroke=None), circle(40, 102, 4, fill='#ffd23f', stroke=None),
        circle(58, 102, 4, fill='#ff6fa5', stroke=None)],
        pivot=(0.5, 1), anchor='hanging point at the top of the chain (joint anchor)')
    shards('moon', '#bfeaff', '#ffffff')
    # climbable: ladder out of a crater
    b = [ellipse(80, 300, 76, 16, fill=ROCK_D)]
    b += [rect(24, 10, 14, 290, rx=6, fill='#d8d8e4'), rect(122, 10, 14, 290, rx=6, fill='#d8d8e4')]
    for y in range(34, 290, 36):
        b.append(rect(32, y, 96, 10, rx=5, fill='#ffd23f'))
    b.append(circle(31, 10, 8, fill='#ff6fa5')); b.append(circle(129, 10, 8, fill='#ff6fa5'))
    sprite('moon/ladder', 1.6, 3.2, b, pivot=(0.5, 0), anchor='climbable ("Escalable"), stands on the ground')
    # round station window and the view of space behind it
    sprite('moon/window_frame', 2.2, 2.2, [
        path('M110,6 A104,104 0 1,1 109.9,6 Z M110,34 A76,76 0 1,0 110.1,34 Z', fill='#d8d8e4', fill_rule='evenodd'),
        circle(110, 110, 76, fill=None, stroke=INK, sw=5),
        circle(110, 20, 6, fill='#8a8aa0'), circle(110, 200, 6, fill='#8a8aa0'),
        circle(20, 110, 6, fill='#8a8aa0'), circle(200, 110, 6, fill='#8a8aa0'),
        path('M60,70 Q80,46 110,42', fill=None, stroke='#ffffff', sw=6, opacity=0.6)],
        anchor='draw above window_view; round porthole of a moon base')
    b = [rect(0, 0, 400, 220, fill='#141a44', stroke=None)]
    b += stars_field(random.Random(11), 40, 400, 220, 220)
    b += [circle(240, 110, 60, fill='#3f8cff', stroke=None),
          path('M200,90 Q230,70 250,96 Q262,120 230,130 Q206,126 200,90 Z', fill='#5bd06a', stroke=None),
          circle(90, 60, 18, fill='#ffb86b', stroke=None), ellipse(90, 60, 32, 7, fill=None, stroke='#ffe27a', sw=3)]
    sprite('moon/window_view', 4.0, 2.2, b, anchor='space with the earth, slides behind the window; clip it to the opening with a sprite mask')
    # random decorations
    sprite('moon/antenna', 0.6, 1.4, [
        rect(26, 40, 8, 96, rx=3, fill='#b8b8c8'), circle(30, 30, 12, fill='#ff5b5b'),
        circle(26, 26, 4, fill='#ffffff', stroke=None), path('M10,20 Q0,30 10,40 M50,20 Q60,30 50,40',
                                                              fill=None, stroke='#ff9a9a', sw=3)],
        pivot=(0.5, 0), anchor='decoration (random)')
    sprite('moon/alien_plant', 0.8, 1.0, [
        path('M40,98 Q30,60 44,30', fill=None, stroke='#4fae5e', sw=8),
        path('M40,98 Q30,60 44,30', fill=None, stroke='#7dff9a', sw=3),
        circle(44, 24, 16, fill='#c6ff7a'), circle(40, 20, 5, fill=INK, stroke=None),
        circle(41, 18, 1.8, fill='#ffffff', stroke=None),
        path('M36,70 Q14,60 12,44 Q30,46 38,62', fill='#7dff9a'),
        path('M42,60 Q64,54 70,40 Q52,40 44,54', fill='#7dff9a')],
        pivot=(0.5, 0), anchor='decoration (random)')
    sprite('moon/crater', 1.4, 0.4, [
        ellipse(70, 20, 64, 14, fill=ROCK), ellipse(70, 22, 46, 8, fill=ROCK_D, stroke=None)],
        pivot=(0.5, 0.5), anchor='ground decoration (random)')
    # paw: a little green alien hand waving out of a hole
    sprite('moon/hole', 1.2, 0.3, [ellipse(60, 15, 56, 11, fill='#2b2f50')], anchor='the paw slides past it')
    sprite('moon/paw', 0.9, 0.4, [
        path('M90,8 L44,8 Q18,6 10,14 Q4,20 10,26 Q18,34 44,32 L90,32 Z', fill='#7dff9a', stroke=INK),
        circle(12, 12, 5, fill='#c6ff7a', stroke=INK, sw=3), circle(8, 22, 5, fill='#c6ff7a', stroke=INK, sw=3),
        circle(14, 32, 5, fill='#c6ff7a', stroke=INK, sw=3),
        path('M60,10 L60,30', fill=None, stroke='#4fae5e', sw=4)],
        pivot=(0.8, 0.5), anchor='moving paw, reaches left')
    crazy_eye('moon/crazy_eye', '#2ecc71', '#7dff9a')
    sprite('moon/alien_rock', 1.4, 1.0, [
        path('M6,96 Q0,40 40,24 Q70,6 104,22 Q136,40 134,96 Z', fill=ROCK),
        path('M40,36 Q60,26 80,30', fill=None, stroke=ROCK_L, sw=5)],
        pivot=(0.5, 0), anchor='holds two crazy eyes at px (44,58) and (96,58)')
    sprite('moon/arch', 3.0, 4.0, [
        rect(20, 120, 40, 280, rx=12, fill='#d8d8e4'), rect(240, 120, 40, 280, rx=12, fill='#d8d8e4'),
        path('M10,140 Q10,20 150,20 Q290,20 290,140 L250,140 Q250,64 150,64 Q50,64 50,140 Z', fill='#e8e8f0'),
        circle(150, 42, 16, fill='#5ab0ff')] +
        [circle(30 + 240 * s, y, 6, fill='#ffd23f') for s in (0, 1) for y in (170, 230, 290, 350)] +
        [poly([(150, 96), (170, 150), (150, 140), (130, 150)], fill='#ff6fa5')],
        pivot=(0.5, 0), anchor='marks the start of the moon level')


# ------------------------------------------------------------------------------------ pirate
PW = '#b7773f'; PW_D = '#7e4a22'; PW_L = '#d9a066'; BRASS = '#e6b23a'


def pirate():
    b = [rect(0, 0, 1920, 1080, fill='url(#ps)', stroke=None)]
    for x, y, s in ((260, 160, 1.0), (900, 110, 1.3), (1500, 200, 0.9)):
        b.append(g([ellipse(0, 0, 90, 30, fill='#ffffff', stroke=None), ellipse(50, -18, 60, 30, fill='#ffffff', stroke=None),
                    ellipse(-50, -10, 50, 24, fill='#ffffff', stroke=None)],
                   transform='translate(%d %d) scale(%s)' % (x, y, fmt(s))))
    b.append(circle(1720, 140, 70, fill='#fff1a0', stroke=None))
    b.append(path('M1100,560 Q1200,470 1320,560 Z', fill='#7fc08a', stroke=None))
    b.append(rect(1204, 490, 6, 60, fill='#9a5f2e', stroke=None))
    b.append(path('M1207,492 q-30,0 -40,16 M1207,492 q30,0 40,16 M1207,492 q-16,-8 -30,4', fill=None, stroke='#4fae5e', sw=8))
    b.append(rect(0, 560, 1920, 520, fill='url(#psea)', stroke=None))
    for y in (620, 700, 800):
        for x in range(0, 1920, 160):
            b.append(path('M%d,%d q40,-18 80,0' % (x + (y // 10) % 80, y), fill=None, stroke='#bdf0ff', sw=6, opacity=0.7))
    # mast and sail of the ship, in the background
    b.append(rect(520, 40, 30, 1040, fill=PW_D, stroke=None))
    b.append(path('M560,110 Q760,240 740,560 L560,560 Z', fill='#fff7e6', stroke='#d8c7a8', sw=8))
    b.append(path('M600,300 q30,-30 60,0 q0,40 -30,60 q-30,-20 -30,-60 z', fill='#e8505b', stroke=None, opacity=0.8))
    b.append(line(535, 40, 0, 500, stroke='#8a6a4a', sw=5)); b.append(line(535, 40, 1100, 560, stroke='#8a6a4a', sw=5))
    b.append(path('M550,40 L640,56 L550,74 Z', fill='#3a2d45', stroke=None))
    # ship rail at the bottom
    b.append(rect(0, 880, 1920, 200, fill=PW, stroke=None))
    b.append(rect(0, 870, 1920, 22, fill=PW_D, stroke=None))
    for x in range(40, 1920, 110):
        b.append(rect(x, 892, 22, 188, fill=PW_L, stroke=PW_D, sw=5))
    sprite('pirate/background', 19.2, 10.8, b, defs=lin('ps', 0, 0, 0, 1, [(0, '#7fd0ff'), (1, '#d6f3ff')]) +
           lin('psea', 0, 0, 0, 1, [(0, '#2e9ee8'), (1, '#1d5fb0')]),
           anchor='full-screen sky, sea, mast and sail')
    b = [rect(0, 0, 200, 120, fill=G1, stroke=None), rect(0, 0, 200, 10, fill=G0, stroke=None)]
    for y in (10, 46, 82):
        b.append(line(0, y, 200, y, stroke=G3, sw=3))
    for x, y in ((100, 10), (0, 46), (200, 46), (60, 82), (160, 82)):
        b.append(line(x, y, x, y + 36, stroke=G3, sw=3))
    for x, y in ((92, 28), (108, 28), (8, 64), (192, 64), (52, 100), (68, 100), (152, 100), (168, 100)):
        b.append(circle(x, y, 2.5, fill=G3, stroke=None))
    b.append(line(0, 2, 200, 2, stroke=GI, sw=4))
    sprite('pirate/ground', 2.0, 1.2, b, pivot=(0.5, 1), tint=True,
           anchor='top edge is the walking surface; tiles horizontally')
    sprite('pirate/barrel', 1.0, 1.2, [
        path('M16,8 L84,8 Q98,60 84,112 L16,112 Q2,60 16,8 Z', fill=PW),
        path('M10,34 Q50,40 90,34 M8,86 Q50,80 92,86', fill=None, stroke='#6f6f86', sw=8),
        path('M30,12 Q22,60 30,108 M70,12 Q78,60 70,108', fill=None, stroke=PW_D, sw=3),
        path('M40,14 Q36,40 38,60', fill=None, stroke=PW_L, sw=5)], pivot=(0.5, 0), anchor='obstacle')
    sprite('pirate/crate', 1.1, 1.0, [
        rect(6, 6, 98, 88, rx=6, fill=PW_L), rect(6, 6, 98, 88, rx=6, fill=None),
        line(14, 14, 96, 86, stroke=PW_D, sw=8), rect(6, 6, 98, 16, fill=PW, stroke=INK, sw=4),
        rect(6, 78, 98, 16, fill=PW, stroke=INK, sw=4)], pivot=(0.5, 0), anchor='obstacle')
    sprite('pirate/cannon', 1.6, 1.0, [
        path('M30,30 L140,14 Q154,28 140,52 L30,60 Z', fill='#4a4a5e'),
        ellipse(142, 33, 10, 20, fill='#2b2b3a'),
        path('M44,36 L120,26', fill=None, stroke='#8a8aa0', sw=4),
        rect(20, 50, 90, 26, rx=6, fill=PW),
        circle(44, 78, 18, fill=PW_D), circle(92, 78, 18, fill=PW_D),
        circle(44, 78, 6, fill=BRASS), circle(92, 78, 6, fill=BRASS)], pivot=(0.5, 0), anchor='obstacle')
    sprite('pirate/anchor', 1.0, 1.4, [
        circle(50, 16, 10, fill=None, stroke='#6f6f86', sw=7),
        rect(44, 24, 12, 100, rx=5, fill='#8a8aa0'), rect(24, 40, 52, 10, rx=5, fill='#8a8aa0'),
        path('M10,90 Q20,132 50,130 Q80,132 90,90 L78,96 Q72,118 50,118 Q28,118 22,96 Z', fill='#8a8aa0')],
        pivot=(0.5, 0), anchor='obstacle')
    sprite('pirate/pot', 0.8, 1.3, [
        path('M40,2 L40,30', fill=None, stroke='#8a6a4a', sw=5), circle(40, 4, 4, fill='#8a6a4a', stroke=None),
        path('M30,28 L50,28 L48,44 Q72,56 72,86 Q72,122 40,124 Q8,122 8,86 Q8,56 32,44 Z', fill='#9a6b45'),
        rect(28, 24, 24, 10, rx=4, fill='#7e4a22'),
        path('M14,80 Q40,92 66,80', fill=None, stroke='#e6b23a', sw=5),
        path('M20,66 Q18,90 26,108', fill=None, stroke='#c89a6a', sw=5)],
        pivot=(0.5, 1), anchor='hanging point at the top of the rope (joint anchor)')
    shards('pirate', '#9a6b45', '#c89a6a')
    b = [rect(10, 4, 140, 10, rx=5, fill=PW_D)]
    for x in range(20, 150, 26):
        b.append(path('M%d,12 Q%d,160 %d,312' % (x, x + 6, x), fill=None, stroke='#d9b27a', sw=7))
    for y in range(40, 312, 30):
        b.append(path('M14,%d Q80,%d 146,%d' % (y, y + 8, y), fill=None, stroke='#d9b27a', sw=7))
    b2 = [p.replace('stroke="#d9b27a" stroke-width="7"', 'stroke="#7e5a34" stroke-width="11"') for p in b[1:]]
    sprite('pirate/rope_net', 1.6, 3.2, [b[0]] + b2 + b[1:], pivot=(0.5, 0),
           anchor='climbable ("Escalable"), hangs down to the deck')
    sprite('pirate/window_frame', 2.2, 2.2, [
        path('M110,8 A102,102 0 1,1 109.9,8 Z M110,36 A74,74 0 1,0 110.1,36 Z', fill=BRASS, fill_rule='evenodd'),
        circle(110, 110, 74, fill=None, stroke=INK, sw=5),
        circle(110, 110, 92, fill=None, stroke='#c48a1c', sw=4)] +
        [circle(110 + 90 * math.cos(math.radians(a)), 110 + 90 * math.sin(math.radians(a)), 5, fill='#fff1a0', stroke=INK, sw=2.5)
         for a in range(0, 360, 45)] +
        [path('M64,74 Q82,50 110,46', fill=None, stroke='#ffffff', sw=6, opacity=0.6)],
        anchor='brass porthole; draw above window_view')
    b = [rect(0, 0, 400, 220, fill='#9fdcff', stroke=None), rect(0, 120, 400, 100, fill='#2e9ee8', stroke=None),
         path('M250,122 Q290,80 330,122 Z', fill='#7fc08a', stroke=None),
         ellipse(90, 50, 36, 12, fill='#ffffff', stroke=None),
         path('M60,112 L100,112 L94,122 L66,122 Z M80,112 L80,80 L98,106 Z', fill='#7e4a22', stroke=None)]
    for x in range(0, 400, 50):
        b.append(path('M%d,150 q12,-6 24,0 M%d,180 q12,-6 24,0' % (x, x + 25), fill=None, stroke='#bdf0ff', sw=3))
    sprite('pirate/window_view', 4.0, 2.2, b, anchor='sea with an island and a far ship, slides behind the porthole; clip it to the opening with a sprite mask')
    sprite('pirate/chest', 1.1, 0.9, [
        rect(8, 34, 94, 50, rx=6, fill=PW), path('M8,40 Q8,6 55,6 Q102,6 102,40 Z', fill=PW_L),
        rect(48, 32, 14, 20, rx=3, fill=BRASS), path('M20,32 Q30,20 50,20', fill=None, stroke='#ffd23f', sw=6),
        circle(70, 24, 6, fill='#ffd23f'), line(30, 40, 30, 84, stroke=PW_D, sw=4), line(80, 40, 80, 84, stroke=PW_D, sw=4)],
        pivot=(0.5, 0), anchor='decoration (random)')
    sprite('pirate/life_ring', 0.9, 0.9, [
        path('M45,6 A39,39 0 1,1 44.9,6 Z M45,26 A19,19 0 1,0 45.1,26 Z', fill='#ffffff', fill_rule='evenodd'),
        path('M45,6 A39,39 0 0,1 84,45 L64,45 A19,19 0 0,0 45,26 Z', fill='#e8505b'),
        path('M45,84 A39,39 0 0,1 6,45 L26,45 A19,19 0 0,0 45,64 Z', fill='#e8505b')],
        anchor='wall decoration (random)')
    sprite('pirate/flag', 1.2, 1.6, [
        rect(8, 4, 8, 152, rx=3, fill=PW_D),
        path('M16,10 Q60,0 112,14 L112,84 Q60,70 16,84 Z', fill='#2e2a3a'),
        circle(64, 38, 14, fill='#ffffff', stroke=None), rect(56, 46, 16, 10, rx=3, fill='#ffffff', stroke=None),
        circle(58, 38, 3.5, fill='#2e2a3a', stroke=None), circle(70, 38, 3.5, fill='#2e2a3a', stroke=None),
        line(44, 60, 84, 72, stroke='#ffffff', sw=5), line(84, 60, 44, 72, stroke='#ffffff', sw=5)],
        pivot=(0.5, 0), anchor='decoration (random)')
    sprite('pirate/hatch', 1.2, 0.3, [rect(4, 6, 112, 18, rx=6, fill=PW_D), line(30, 8, 30, 22, stroke=INK, sw=3),
                                       line(60, 8, 60, 22, stroke=INK, sw=3), line(90, 8, 90, 22, stroke=INK, sw=3)],
           anchor='the crab claw slides past it')
    sprite('pirate/paw', 0.9, 0.5, [
        path('M90,18 L50,18 Q40,18 38,26 L90,34 Z', fill='#ff6b4a', stroke=INK),
        path('M40,26 Q10,0 6,18 Q18,18 26,24 Q12,30 8,40 Q24,44 40,28 Z', fill='#ff6b4a'),
        circle(66, 14, 5, fill='#ffffff'), circle(66, 14, 2, fill=INK, stroke=None)],
        pivot=(0.8, 0.5), anchor='moving crab claw, reaches left')
    crazy_eye('pirate/crazy_eye', '#1d5fb0', '#ffd23f')
    sprite('pirate/skull_sign', 1.2, 1.2, [
        rect(6, 6, 108, 108, rx=14, fill=PW_L),
        path('M60,24 Q90,24 90,52 Q90,70 78,74 L78,88 L42,88 L42,74 Q30,70 30,52 Q30,24 60,24 Z', fill='#ffffff')],
        anchor='holds two crazy eyes at px (46,54) and (74,54)')
    sprite('pirate/arch', 3.0, 4.0, [
        rect(20, 60, 30, 340, rx=8, fill=PW_D), rect(250, 60, 30, 340, rx=8, fill=PW_D),
        path('M10,40 L290,40 L280,110 L20,110 Z', fill=PW_L),
        path('M30,60 L270,60 M30,90 L270,90', fill=None, stroke=PW, sw=5),
        circle(150, 75, 20, fill='#ffffff'), circle(143, 73, 4, fill=INK, stroke=None), circle(157, 73, 4, fill=INK, stroke=None),
        path('M150,110 L150,160', fill=None, stroke='#8a6a4a', sw=4),
        path('M34,110 Q60,150 90,116 Q120,150 150,116 Q180,150 210,116 Q240,150 266,110', fill=None,
             stroke='#e8505b', sw=6)],
        pivot=(0.5, 0), anchor='marks the start of the pirate level')


# ------------------------------------------------------------------------------------- space
def space():
    rng = random.Random(21)
    b = [rect(0, 0, 1920, 1080, fill='url(#sp)', stroke=None)]
    b.append(ellipse(600, 400, 700, 240, fill='#ff6fd8', stroke=None, opacity=0.12))
    b.append(ellipse(1400, 760, 600, 200, fill='#6fd3ff', stroke=None, opacity=0.12))
    b += stars_field(rng, 220, 1920, 1080, 1080, ('#ffffff', '#ffe6fb', '#c9f0ff'))
    sprite('space/background', 19.2, 10.8, b, defs=lin('sp', 0, 0, 1, 1, [(0, '#1a0b3d'), (0.5, '#2d1266'), (1, '#0e1c4a')]),
           anchor='full-screen space of the flight stage; tiles left-right (stars are scattered)')
    sprite('space/planet_ringed', 2.0, 1.4, [
        path('M14,86 Q100,40 186,56', fill=None, stroke='#ffe27a', sw=10),
        circle(100, 70, 46, fill='#ff9a3c'), path('M62,56 Q100,44 140,58 M58,80 Q100,70 144,84', fill=None, stroke='#ffc27a', sw=6),
        path('M14,86 Q100,100 186,56', fill=None, stroke='#ffe27a', sw=10),
        path('M14,86 Q100,100 186,56', fill=None, stroke=INK, sw=3, opacity=0.4)], anchor='space scenery')
    sprite('space/planet_small', 1.0, 1.0, [
        circle(50, 50, 40, fill='#6fd3ff'), circle(36, 40, 9, fill='#4aa8e0', stroke=None),
        circle(62, 64, 12, fill='#4aa8e0', stroke=None), path('M24,40 Q30,22 48,18', fill=None, stroke='#ffffff', sw=5)],
        anchor='space scenery')
    sprite('space/comet', 1.6, 0.6, [
        path('M40,30 Q100,6 156,12 Q100,26 156,48 Q100,54 40,30 Z', fill='#9fe3ff', stroke=None, opacity=0.6),
        circle(36, 30, 20, fill='#ffffff')], anchor='space scenery')
    sprite('space/star', 0.5, 0.5, [poly(star_pts(25, 26, 21, 9), fill='#fff3a0'), circle(20, 22, 3, fill='#ffffff', stroke=None)],
           anchor='twinkling star decoration')
    # rainbow trail piece, tiles left-right behind the flying cat
    cols = ['#ff4f5e', '#ff9a3c', '#ffe14a', '#5bd06a', '#3ab0ff', '#9a63ff']
    sprite('space/rainbow', 0.4, 0.9, [rect(0, 6 + i * 13, 40, 13, fill=c, stroke=None) for i, c in enumerate(cols)] +
           [rect(0, 6 + i * 13, 40, 4, fill='#ffffff', stroke=None, opacity=0.25) for i in range(6)],
           pivot=(1, 0.5), anchor='one piece of the trail; tile leftward from the cat')


import math  # noqa: E402  (used by the brass portholes)


def build():
    house()
    moon()
    pirate()
    space()
