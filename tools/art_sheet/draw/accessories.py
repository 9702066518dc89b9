"""Accessories: hats, eyewear, mouth things, collars and back pieces, ranked by rarity.

Attachment points on cat/head (world units from the head's centre pivot):
  hat (-0.01, 0.30)   eyes (0.08, -0.05)   mouth (0.45, -0.26)   neck (-0.03, -0.52)
and on the feet part (cat/body_walk*): back (-0.18, 0.27) from its centre.
Every accessory's pivot is the point that goes on its attachment point.
"""
from kit import *

RARITY = {}   # name -> rarity, for the sheet previews
OFFSET = {'hat': 'at (-0.01, 0.30) on cat/head', 'eyes': 'at (0.08, -0.05) on cat/head',
          'mouth': 'at (0.45, -0.26) on cat/head', 'neck': 'at (-0.03, -0.52) on cat/head',
          'back': 'at (-0.18, 0.27) on the feet part'}


def gold(id_):
    return lin(id_, 0, 0, 0, 1, [(0, '#fff6b0'), (0.45, '#ffd43b'), (1, '#e08a12')])


def acc(name, rarity, w, h, body, pivot, point, defs=''):
    RARITY[name] = rarity
    sprite('accessories/' + name, w, h, body, pivot=pivot, defs=defs,
           anchor='%s %s; rarity %s' % (point, OFFSET[point.split()[0]], rarity))


def shine(x, y, r=7):
    return sparkle(x, y, r, fill='#ffffff')


def build():
    # ---------------- hats: pivot at the band, on the "hat" point ----------------
    H = 'hat point (top of head)'
    acc('hat_beanie', 'common', 0.8, 0.55, [
        path('M8,50 Q8,14 40,12 Q72,14 72,50 Z', fill='#e8505b'),
        rect(4, 40, 72, 13, rx=6, fill='#c23a48'),
        circle(40, 10, 8, fill='#ffffff'),
        path('M24,22 L26,40 M40,18 L40,40 M56,22 L54,40', fill=None, stroke='#c23a48', sw=3)],
        (0.5, 0.06), H)
    acc('hat_party', 'rare', 0.6, 0.8, [
        poly([(8, 74), (30, 10), (52, 74)], fill='#5ab0ff'),
        path('M14,58 L46,58 L43,48 L17,48 Z', fill='#ffd23f', stroke=None),
        circle(24, 36, 3.5, fill='#ff6fa5', stroke=None), circle(36, 30, 3, fill='#ffffff', stroke=None),
        circle(32, 66, 3.5, fill='#ff6fa5', stroke=None),
        circle(30, 9, 7, fill='#ff6fa5'),
        poly([(30, 42), (33, 47), (30, 52), (27, 47)], fill='#2ec4ff', stroke=INK, sw=2.5)],
        (0.5, 0.06), H)
    acc('hat_top', 'rare', 0.75, 0.7, [
        ellipse(37.5, 60, 34, 7, fill='#3b3550'),
        rect(16, 8, 43, 52, rx=5, fill='#3b3550'),
        rect(16, 40, 43, 10, fill='#4f8cff', stroke=None),
        line(16, 40, 59, 40, stroke=INK, sw=3), line(16, 50, 59, 50, stroke=INK, sw=3),
        poly([(37, 41), (42, 45), (37, 49), (32, 45)], fill='#9fe3ff', stroke=INK, sw=2),
        path('M22,14 L22,34', fill=None, stroke='#5e5878', sw=4)],
        (0.5, 0.1), H)
    acc('hat_wizard', 'epic', 0.9, 0.95, [
        path('M6,86 Q45,74 84,86 Q86,94 45,94 Q4,94 6,86 Z', fill='#7a3fd1'),
        path('M16,84 Q30,50 40,30 Q46,14 66,6 Q56,20 58,40 Q62,62 74,84 Z', fill='#8f52e6'),
        path('M20,80 Q46,72 70,80 L68,72 Q46,64 24,72 Z', fill='#ffd23f', stroke=INK, sw=3),
        poly(star_pts(44, 46, 7, 3), fill='#ffd23f', stroke=None),
        poly(star_pts(56, 28, 5, 2.2), fill='#fff6b0', stroke=None),
        shine(70, 14, 6), shine(14, 60, 5)],
        (0.5, 0.06), H)
    acc('hat_pirate', 'epic', 1.0, 0.55, [
        path('M4,44 Q20,4 50,6 Q80,4 96,44 Q74,34 50,40 Q26,34 4,44 Z', fill='#2e2a3a'),
        path('M10,40 Q28,30 50,36 Q72,30 90,40', fill=None, stroke='#ffd23f', sw=4),
        circle(50, 20, 8, fill='#ffffff', stroke=INK, sw=3),
        circle(47, 19, 1.8, fill=INK, stroke=None), circle(53, 19, 1.8, fill=INK, stroke=None),
        line(40, 30, 60, 36, stroke='#ffffff', sw=3), line(60, 30, 40, 36, stroke='#ffffff', sw=3),
        shine(82, 18, 5)],
        (0.5, 0.12), H)
    acc('hat_crown', 'legendary', 0.75, 0.6, [
        path('M8,52 L6,16 L22,30 L37.5,6 L53,30 L69,16 L67,52 Z', fill='url(#g_crown)'),
        rect(6, 44, 63, 12, rx=4, fill='url(#g_crown)'),
        circle(37.5, 30, 6, fill='#ff4f7a', stroke=INK, sw=3),
        circle(20, 50, 4, fill='#3ad0ff', stroke=INK, sw=2.5), circle(55, 50, 4, fill='#3ad0ff', stroke=INK, sw=2.5),
        circle(6, 14, 4, fill='#fff6b0', stroke=INK, sw=2.5), circle(69, 14, 4, fill='#fff6b0', stroke=INK, sw=2.5),
        circle(37.5, 5, 4, fill='#fff6b0', stroke=INK, sw=2.5),
        path('M16,40 L16,28', fill=None, stroke='#fffbe0', sw=4),
        shine(62, 32, 8), shine(12, 36, 5)],
        (0.5, 0.08), H, defs=gold('g_crown'))

    # ---------------- eyewear: pivot between the eyes, on the "eyes" point ----------------
    E = 'eyes point (between the eyes)'
    acc('eyes_round', 'common', 0.85, 0.45, [
        circle(27, 24, 15, fill='#ffffff', fill_opacity=0.25),
        circle(58, 22, 17, fill='#ffffff', fill_opacity=0.25),
        path('M42,22 Q42,16 41,18', fill=None, stroke=INK, sw=4),
        line(42, 21, 41, 21, stroke=INK, sw=4),
        line(75, 20, 84, 16, stroke=INK, sw=4), line(12, 22, 3, 18, stroke=INK, sw=4)],
        (0.5, 0.5), E)
    acc('eyes_sunglasses', 'rare', 0.85, 0.4, [
        path('M4,10 L82,8', fill=None, stroke=INK, sw=5),
        path('M10,10 L42,10 Q42,34 26,34 Q10,34 10,10 Z', fill='#2b3a6b'),
        path('M46,9 L80,8 Q80,34 62,34 Q46,34 46,9 Z', fill='#2b3a6b'),
        path('M16,15 L24,15 M52,14 L62,14', fill=None, stroke='#8fd0ff', sw=4)],
        (0.5, 0.5), E)
    acc('eyes_hearts', 'epic', 0.9, 0.45, [
        path('M26,40 Q6,26 8,14 Q12,4 26,12 Q40,4 44,14 Q46,26 26,40 Z', fill='#ff4f8b'),
        path('M62,40 Q42,26 44,14 Q48,4 62,12 Q76,4 80,14 Q82,26 62,40 Z', fill='#ff4f8b'),
        line(44, 16, 44, 16, stroke=INK, sw=5),
        path('M16,16 Q18,12 22,13 M52,16 Q54,12 58,13', fill=None, stroke='#ffd1e2', sw=3.5),
        shine(84, 6, 5), shine(4, 34, 4)],
        (0.5, 0.5), E)
    acc('eyes_monocle', 'legendary', 0.85, 0.7, [
        path('M44,40 Q38,56 22,62 Q10,66 6,58', fill=None, stroke='#e0a21a', sw=3.5),
        circle(58, 28, 18, fill='#dff4ff', fill_opacity=0.35, stroke=INK, sw=9),
        circle(58, 28, 18, fill=None, stroke='url(#g_mono)', sw=4.5),
        path('M50,20 Q54,15 60,16', fill=None, stroke='#ffffff', sw=3),
        shine(78, 10, 6)],
        (0.41, 0.6), E + ' (the glass sits over the front eye)', defs=gold('g_mono'))

    # ---------------- mouth and face: pivot at the mouth, on the "mouth" point ----------------
    M = 'mouth point (under the nose)'
    acc('mouth_moustache', 'common', 0.55, 0.3, [
        path('M27,8 Q18,2 10,8 Q4,14 6,22 Q2,16 4,12 Q0,26 14,24 Q22,22 27,14 Q32,22 40,24 '
             'Q54,26 50,12 Q52,16 48,22 Q50,14 44,8 Q36,2 27,8 Z', fill='#6a4328')],
        (0.5, 0.6), M)
    acc('mouth_clown_nose', 'common', 0.3, 0.3, [
        circle(15, 15, 11, fill='#ff3b4a'), circle(11, 11, 3.5, fill='#ffffff', stroke=None)],
        (0.3, 0.75), M + ' (the ball covers the nose)')
    acc('mouth_fish', 'rare', 0.7, 0.4, [
        path('M8,20 Q24,4 44,12 L58,4 Q54,20 58,36 L44,28 Q24,36 8,20 Z', fill='#7cc7ff'),
        path('M30,10 Q34,20 30,30', fill=None, stroke='#4a8fd9', sw=3),
        circle(18, 18, 3, fill=INK, stroke=None),
        path('M20,12 Q26,8 32,9', fill=None, stroke='#ffffff', sw=3)],
        (0.12, 0.45), M)
    acc('mouth_lollipop', 'epic', 0.6, 0.55, [
        path('M6,40 L30,26', fill=None, stroke=INK, sw=9),
        path('M6,40 L30,26', fill=None, stroke='#ffffff', sw=4),
        circle(40, 20, 16, fill='#ff77c8'),
        path('M40,20 Q40,12 46,14 Q52,20 46,28 Q36,32 30,24 Q28,12 38,8', fill=None, stroke='#ffffff', sw=4),
        shine(52, 6, 5)],
        (0.08, 0.28), M)

    # ---------------- collars: pivot at the middle of the neckline, on the "neck" point ------------
    N = 'neck point (under the chin)'
    acc('neck_bowtie', 'common', 0.5, 0.32, [
        path('M25,16 L6,5 Q2,16 6,27 Z', fill='#e8505b'),
        path('M25,16 L44,5 Q48,16 44,27 Z', fill='#e8505b'),
        rect(19, 10, 12, 12, rx=4, fill='#c23a48'),
        path('M10,10 L10,20 M40,10 L40,20', fill=None, stroke='#ff8a93', sw=3)],
        (0.5, 0.5), N)
    acc('neck_bell', 'rare', 0.8, 0.45, [
        path('M6,10 Q40,24 74,10', fill=None, stroke=INK, sw=14),
        path('M6,10 Q40,24 74,10', fill=None, stroke='#3a8dff', sw=6),
        circle(40, 28, 11, fill='url(#g_bell)'),
        line(34, 28, 46, 28, stroke=INK, sw=2.5), circle(40, 33, 2.5, fill=INK, stroke=None),
        circle(36, 24, 2.5, fill='#ffffff', stroke=None)],
        (0.5, 0.75), N, defs=gold('g_bell'))
    acc('neck_scarf', 'epic', 0.95, 0.6, [
        path('M68,20 Q74,40 66,56 L52,52 Q58,38 54,22 Z', fill='#a05cf0'),
        path('M6,8 Q48,28 90,8 L92,22 Q48,42 4,22 Z', fill='#a05cf0'),
        path('M18,14 L14,28 M36,20 L34,34 M56,20 L58,34 M76,14 L80,28', fill=None, stroke='#ffd23f', sw=5),
        path('M56,34 L68,36 M56,44 L66,46', fill=None, stroke='#ffd23f', sw=4),
        shine(88, 40, 6)],
        (0.5, 0.8), N)
    acc('neck_medal', 'legendary', 0.8, 0.7, [
        path('M8,6 Q40,36 72,6', fill=None, stroke='#c98a14', sw=8),
        path('M8,6 Q40,36 72,6', fill=None, stroke='#ffe27a', sw=3.5),
        poly([(32, 24), (48, 24), (52, 40), (28, 40)], fill='#ff4f7a'),
        circle(40, 48, 15, fill='url(#g_medal)'),
        poly(star_pts(40, 48, 8, 3.5), fill='#fff6b0', stroke='#c98a14', sw=2),
        shine(62, 40, 7), shine(16, 30, 4)],
        (0.5, 0.85), N, defs=gold('g_medal'))

    # ---------------- back pieces: pivot where they touch the back, on the "back" point -----------
    B = 'back point (on the feet part)'
    acc('back_backpack', 'common', 0.6, 0.6, [
        rect(8, 8, 44, 48, rx=12, fill='#5bbf6a'),
        rect(14, 30, 32, 18, rx=6, fill='#48a457'),
        line(22, 30, 38, 30, stroke=INK, sw=3),
        path('M20,8 Q30,0 40,8', fill=None, stroke=INK, sw=5)],
        (0.75, 0.3), B)
    acc('back_bat_wings', 'rare', 1.0, 0.75, [
        path('M94,50 Q70,6 30,4 Q40,18 28,24 Q30,34 16,36 Q24,48 8,54 Q40,48 52,64 Q60,50 76,62 Q78,52 94,50 Z',
             fill='#5a3f7a'),
        path('M88,50 Q62,20 34,10', fill=None, stroke='#8a6ab0', sw=3),
        path('M80,52 Q52,36 22,34', fill=None, stroke='#8a6ab0', sw=3)],
        (0.92, 0.3), B)
    acc('back_angel_wings', 'epic', 1.0, 0.8, [
        path('M94,54 Q70,4 22,6 Q8,8 10,18 Q20,22 16,30 Q6,36 14,44 Q24,46 22,54 Q20,64 34,64 '
             'Q50,60 60,70 Q76,64 94,54 Z', fill='#ffffff'),
        path('M30,20 Q56,22 76,40 M26,38 Q50,40 68,52 M36,56 Q52,54 62,62', fill=None, stroke='#c8d6ff', sw=4),
        shine(10, 60, 6), shine(56, 8, 5)],
        (0.92, 0.3), B)
    acc('back_jetpack', 'legendary', 0.75, 0.95, [
        path('M20,64 Q26,92 32,64 Z', fill='#ff8a2b', stroke=None),
        path('M44,64 Q50,92 56,64 Z', fill='#ff8a2b', stroke=None),
        path('M22,64 Q26,80 30,64 Z', fill='#ffe27a', stroke=None),
        path('M46,64 Q50,80 54,64 Z', fill='#ffe27a', stroke=None),
        rect(14, 10, 22, 56, rx=10, fill='url(#g_jet)'),
        rect(40, 10, 22, 56, rx=10, fill='url(#g_jet)'),
        rect(10, 30, 56, 14, rx=6, fill='#8a5a18'),
        circle(38, 37, 4, fill='#3ad0ff', stroke=None),
        path('M21,16 L21,44', fill=None, stroke='#fffbe0', sw=4),
        shine(66, 12, 7)],
        (0.85, 0.55), B, defs=gold('g_jet'))
