"""The cat: head, face, body with walk frames, neck segment, tail, flying pose."""
from kit import *

FUR = '#ffffff'
FUR2 = '#ececf2'   # soft shade
FUR3 = '#d7d6df'   # tabby marks / far limbs
EAR_IN = '#f2d4dc'
CI = CAT_INK


def head_fur():
    b = []
    # ears behind the head: back ear (left) and front ear (right)
    b.append(path('M20,58 Q18,22 30,8 Q44,16 60,32 Z', fill=FUR, stroke=CI))
    b.append(path('M28,46 Q28,26 33,18 Q42,24 50,33 Z', fill=EAR_IN, stroke=None))
    b.append(path('M70,30 Q88,12 104,6 Q112,24 108,52 Z', fill=FUR, stroke=CI))
    b.append(path('M80,30 Q92,20 101,16 Q105,28 103,42 Z', fill=EAR_IN, stroke=None))
    # head: a soft round loaf with cheek fluff at the back-bottom
    b.append(path('M14,72 Q12,32 62,28 Q116,26 120,70 Q124,104 84,112 L56,113 '
                  'Q40,112 30,106 L20,108 L24,100 Q14,96 12,88 L5,86 L12,80 Z',
                  fill=FUR, stroke=CI))
    # soft shading under the chin and on the back of the head
    b.append(path('M30,100 Q60,112 100,104 Q84,110 58,110 Q40,108 30,100 Z', fill=FUR2, stroke=None))
    b.append(path('M18,74 Q18,46 40,36 Q26,52 26,76 Z', fill=FUR2, stroke=None))
    # tabby marks on the forehead
    for x, y, l in ((56, 32, 12), (66, 31, 15), (76, 32, 12)):
        b.append(line(x, y, x + 1, y + l, stroke=FUR3, sw=5))
    # muzzle puff
    b.append(ellipse(98, 88, 20, 14, fill=FUR, stroke=None))
    return b


def face(kind='open'):
    b = []
    if kind == 'open':
        # back eye (further away, a bit smaller) and front eye
        for cx, cy, rx, ry in ((58, 66, 11, 14), (88, 64, 13, 16)):
            b.append(ellipse(cx, cy, rx, ry, fill='#2b2235', stroke=None))
            b.append(circle(cx + rx * 0.35, cy - ry * 0.38, rx * 0.42, fill='#ffffff', stroke=None))
            b.append(circle(cx - rx * 0.35, cy + ry * 0.4, rx * 0.18, fill='#ffffff', stroke=None))
    elif kind == 'happy':
        b.append(path('M48,68 Q58,56 68,68', fill=None, stroke='#2b2235', sw=6))
        b.append(path('M76,66 Q88,52 100,66', fill=None, stroke='#2b2235', sw=6))
    elif kind == 'hurt':
        for cx, cy in ((58, 66), (88, 64)):
            b.append(line(cx - 8, cy - 8, cx + 8, cy + 8, stroke='#2b2235', sw=6))
            b.append(line(cx + 8, cy - 8, cx - 8, cy + 8, stroke='#2b2235', sw=6))
    # cheeks
    b.append(ellipse(66, 88, 9, 5, fill='#ff8fa8', stroke=None, opacity=0.55))
    b.append(ellipse(108, 84, 7, 4.5, fill='#ff8fa8', stroke=None, opacity=0.55))
    # nose and mouth
    b.append(path('M108,75 Q116,74 117,78 Q114,84 111,84 Q106,80 108,75 Z', fill='#ff7f9c',
                  stroke='#6b3a4e', sw=3))
    b.append(path('M112,84 Q110,92 102,91 M112,84 Q113,92 119,92', fill=None, stroke='#6b3a4e', sw=3.5))
    # whiskers
    for y1, y2 in ((84, 80), (89, 91)):
        b.append(line(120, y1, 129, y2, stroke='#8a8494', sw=2.5))
    b.append(line(88, 92, 76, 96, stroke='#8a8494', sw=2.5))
    return b


def leg(x, y, angle, near, lift=0):
    fill = FUR if near else FUR3
    return g([rect(-9, -4, 18, 30 - lift, rx=9, fill=fill, stroke=CI),
              ellipse(3, 28 - lift, 12, 7, fill=fill, stroke=CI)],
             transform='translate(%s %s) rotate(%s)' % (fmt(x), fmt(y), fmt(angle)))


def body(frame):
    # frame angles for (back-far, front-far, back-near, front-near) and lifts
    poses = [((-22, 22, 22, -22), (0, 0, 0, 0)),
             ((0, 0, 0, 0), (6, 0, 0, 6)),
             ((22, -22, -22, 22), (0, 0, 0, 0)),
             ((0, 0, 0, 0), (0, 6, 6, 0))]
    a, l = poses[frame]
    b = []
    b.append(leg(30, 46, a[0], False, l[0]))
    b.append(leg(78, 46, a[1], False, l[1]))
    # round body with a fluffy chest at the front
    b.append(path('M14,38 Q14,12 46,12 L74,12 Q100,12 100,36 Q100,58 74,60 L40,60 Q14,60 14,38 Z',
                  fill=FUR, stroke=CI))
    b.append(path('M20,44 Q30,58 58,58 Q40,50 20,44 Z', fill=FUR2, stroke=None))
    b.append(path('M34,16 Q38,26 34,34 M46,14 Q50,24 46,32', fill=None, stroke=FUR3, sw=5))
    b.append(leg(22, 48, a[2], True, l[2]))
    b.append(leg(86, 48, a[3], True, l[3]))
    return b


def neck():
    # 60 x 40, tiles vertically: only the side outlines, bands repeat every tile
    b = [rect(6, -2, 48, 44, fill=FUR, stroke=None),
         rect(8, -2, 10, 44, fill=FUR2, stroke=None),
         path('M14,14 Q30,24 46,14 L46,22 Q30,32 14,22 Z', fill=FUR3, stroke=None, opacity=0.75),
         line(6, -3, 6, 43, stroke=CI, sw=SW),
         line(54, -3, 54, 43, stroke=CI, sw=SW)]
    return b


def tail():
    return [path('M14,76 Q-2,40 26,18 Q46,4 62,18 Q70,28 60,38 Q50,30 40,36 Q30,46 40,72 Z',
                 fill=FUR, stroke=CI),
            path('M46,22 Q54,20 58,26', fill=None, stroke=FUR3, sw=5)]


def fly():
    """The super cat / nyan flying body: stretched out, paws forward, 1.9 x 1.0 units."""
    b = []
    b.append(path('M20,50 Q0,44 6,30 Q20,26 30,40', fill=FUR, stroke=CI))  # tail
    b.append(g([rect(-8, -4, 16, 30, rx=8, fill=FUR3, stroke=CI)], transform='translate(40 58) rotate(70)'))
    b.append(path('M26,46 Q26,26 60,26 L126,28 Q150,30 150,50 Q150,70 124,72 L60,72 Q26,72 26,46 Z',
                  fill=FUR, stroke=CI))
    b.append(path('M40,60 Q80,72 130,66 Q90,70 40,60 Z', fill=FUR2, stroke=None))
    b.append(g([rect(-8, -4, 16, 32, rx=8, fill=FUR, stroke=CI)], transform='translate(46 60) rotate(75)'))
    b.append(g([rect(-8, -4, 16, 34, rx=8, fill=FUR3, stroke=CI)], transform='translate(138 44) rotate(-100)'))
    b.append(g([rect(-8, -4, 16, 36, rx=8, fill=FUR, stroke=CI)], transform='translate(140 56) rotate(-95)'))
    return b


def build():
    sprite('cat/head', 1.3, 1.2, head_fur(), tint=True,
           anchor='the head part; its attachment points (head-local, world units from the pivot): '
                  'hat (-0.01, 0.30), eyes (0.08, -0.05), mouth (0.45, -0.26), neck (-0.03, -0.52)')
    sprite('cat/face', 1.3, 1.2, face('open'), anchor='drawn over cat/head, same place, not tinted')
    sprite('cat/face_happy', 1.3, 1.2, face('happy'), anchor='drawn over cat/head (menus, photo)')
    sprite('cat/face_hurt', 1.3, 1.2, face('hurt'), anchor='drawn over cat/head (death screen)')
    for i in range(4):
        sprite('cat/body_walk%d' % i, 1.15, 0.85, body(i), tint=True,
               anchor='the feet part; the neck leaves the top at x 0.55 of the width; back point (-0.18, 0.27) from its centre')
    sprite('cat/neck', 0.6, 0.4, neck(), tint=True,
           anchor='one neck segment, repeat along the neck from feet to head')
    sprite('cat/tail', 0.7, 0.8, tail(), pivot=(0.35, 0.1), tint=True,
           anchor='at the back of the feet part, left end')
    sprite('cat/fly', 1.6, 1.0, fly(), tint=True,
           anchor='flying form body (super cat, nyan); head goes at the right end, y 0.55')
