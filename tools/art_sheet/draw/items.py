"""Coins, power-ups and their effects on the cat."""
from kit import *
from kit import pc  # noqa: F401


def coin_face(cx, cy, rx, ry, id_):
    return [ellipse(cx, cy, rx, ry, fill='url(#%s)' % id_),
            ellipse(cx, cy, rx * 0.66, ry * 0.66, fill=None, stroke='#e09a1a', sw=3.5),
            path('M%s,%s l0,%s' % (fmt(cx), fmt(cy - ry * 0.35), fmt(ry * 0.7)), fill=None, stroke='#c47a0c',
                 sw=max(2.5, rx * 0.16)),
            path('M%s,%s Q%s,%s %s,%s' % (fmt(cx - rx * 0.5), fmt(cy - ry * 0.3), fmt(cx - rx * 0.45),
                                          fmt(cy - ry * 0.62), fmt(cx - rx * 0.1), fmt(cy - ry * 0.65)),
                 fill=None, stroke='#fffbe0', sw=3)]


def gold(id_):
    return lin(id_, 0, 0, 0, 1, [(0, '#fff3a0'), (0.5, '#ffd23f'), (1, '#f0a21c')])


def bubble(inner, ring='#7fe0ff'):
    return [circle(40, 40, 36, fill='url(#ib)', stroke=ring, sw=5),
            path('M18,28 Q24,14 40,10', fill=None, stroke='#ffffff', sw=5)] + inner


BUBBLE = rad('ib', 0.5, 0.45, 0.5, [(0, '#ffffff', 0.85), (0.75, '#c9f3ff', 0.7), (1, '#7fe0ff', 0.8)])


def shield_icon(cx, cy, s):
    return g([path('M0,-20 L17,-13 Q17,10 0,21 Q-17,10 -17,-13 Z', fill='#4f8cff'),
              path('M0,-12 L9,-8 Q9,6 0,12 Z', fill='#9fd0ff', stroke=None)],
             transform='translate(%s %s) scale(%s)' % (fmt(cx), fmt(cy), fmt(s)))


def ghost_icon(cx, cy, s, op=1.0):
    return g([path('M-18,20 L-18,-2 Q-18,-22 0,-22 Q18,-22 18,-2 L18,20 L12,14 L6,20 L0,14 L-6,20 L-12,14 Z',
                   fill='#ffffff', stroke='#8a86b8', opacity=op),
              ellipse(-7, -4, 4, 5, fill='#3a2d45', stroke=None), ellipse(7, -4, 4, 5, fill='#3a2d45', stroke=None),
              ellipse(0, 6, 4, 3, fill='#ff8fa8', stroke=None)],
             transform='translate(%s %s) scale(%s)' % (fmt(cx), fmt(cy), fmt(s)))


def magnet_icon(cx, cy, s):
    return g([path('M-18,-4 L-18,-20 L-6,-20 L-6,-4 Q-6,8 0,8 Q6,8 6,-4 L6,-20 L18,-20 L18,-4 '
                   'Q18,22 0,22 Q-18,22 -18,-4 Z', fill='#e8505b'),
              rect(-18, -20, 12, 8, fill='#e8e8f0', stroke=INK, sw=4), rect(6, -20, 12, 8, fill='#e8e8f0', stroke=INK, sw=4),
              path('M-12,0 Q-12,12 -4,14', fill=None, stroke='#ff9aa2', sw=3.5)],
             transform='translate(%s %s) scale(%s)' % (fmt(cx), fmt(cy), fmt(s)))


def cape_icon(cx, cy, s):
    return g([path('M-14,-18 L14,-18 Q20,6 22,22 Q0,14 -22,22 Q-20,6 -14,-18 Z', fill='#e8505b'),
              rect(-16, -22, 32, 8, rx=4, fill='#ffd23f'),
              poly(star_pts(0, 2, 8, 3.5), fill='#ffd23f', stroke=None)],
             transform='translate(%s %s) scale(%s)' % (fmt(cx), fmt(cy), fmt(s)))


def rainbow_icon(cx, cy, s):
    cols = ['#ff4f5e', '#ff9a3c', '#ffe14a', '#5bd06a', '#3ab0ff', '#9a63ff']
    arcs = [path('M%s,8 A%s,%s 0 0,1 %s,8' % (fmt(-22 + i * 3.5), fmt(22 - i * 3.5), fmt(22 - i * 3.5),
                                              fmt(22 - i * 3.5)), fill=None, stroke=c, sw=4.5)
            for i, c in enumerate(cols)]
    return g(arcs + [ellipse(-18, 12, 9, 6, fill='#ffffff', stroke='#8a86b8', sw=3),
                     ellipse(18, 12, 9, 6, fill='#ffffff', stroke='#8a86b8', sw=3)],
             transform='translate(%s %s) scale(%s)' % (fmt(cx), fmt(cy), fmt(s)))


def heart(cx, cy, s, fill='#ff4f7a'):
    return g([path('M0,18 Q-22,2 -20,-8 Q-16,-20 0,-10 Q16,-20 20,-8 Q22,2 0,18 Z', fill=fill),
              path('M-12,-8 Q-10,-13 -5,-12', fill=None, stroke='#ffffff', sw=3.5)],
             transform='translate(%s %s) scale(%s)' % (fmt(cx), fmt(cy), fmt(s)))


def build():
    sprite('items/coin0', 0.5, 0.5, coin_face(25, 25, 21, 21, 'c0'), defs=gold('c0'), anchor='coin, spin frame 0 (face)')
    sprite('items/coin1', 0.5, 0.5, coin_face(25, 25, 12, 21, 'c1'), defs=gold('c1'), anchor='coin, spin frame 1 (turning)')
    sprite('items/coin2', 0.5, 0.5, [rect(21, 4, 8, 42, rx=4, fill='url(#c2)')], defs=gold('c2'),
           anchor='coin, spin frame 2 (edge)')
    sprite('items/star', 0.6, 0.6, [poly(star_pts(30, 32, 26, 12), fill='url(#st)'),
                                    path('M22,22 L27,14', fill=None, stroke='#fffbe0', sw=4)],
           defs=gold('st'), anchor='star (mission reward)')
    sprite('items/magnet', 0.6, 0.6, [magnet_icon(30, 30, 1.1)], anchor='magnet (world pickup / icon)')
    sprite('items/magnet_field', 3.0, 3.0, [
        circle(150, 150, 146, fill='url(#mf)', stroke='#ff9aa2', sw=4, stroke_opacity=0.5),
        circle(150, 150, 100, fill=None, stroke='#ff9aa2', sw=3, stroke_opacity=0.35)],
        defs=rad('mf', 0.5, 0.5, 0.5, [(0, '#ff6a7a', 0), (0.8, '#ff6a7a', 0.06), (1, '#ff6a7a', 0.22)]),
        anchor='area shown around the head while the super magnet pulls')
    sprite('items/shield_bubble', 2.4, 2.4, [
        circle(120, 120, 114, fill='url(#sb)', stroke='#7fe0ff', sw=6, stroke_opacity=0.9),
        path('M44,80 Q60,40 104,28', fill=None, stroke='#ffffff', sw=10, opacity=0.8),
        circle(176, 180, 8, fill='#ffffff', stroke=None, opacity=0.7)],
        defs=rad('sb', 0.5, 0.5, 0.5, [(0, '#bff4ff', 0.05), (0.75, '#7fe0ff', 0.18), (1, '#3ab0ff', 0.5)]),
        anchor='around the cat\'s head while a shield charge is held')
    sprite('items/ghost_overlay', 1.6, 2.0, [
        path('M8,196 L8,70 Q8,6 80,6 Q152,6 152,70 L152,196 L128,176 L104,196 L80,176 L56,196 L32,176 Z',
             fill='#e6f0ff', stroke='#b6c4ff', sw=5, opacity=0.5),
        path('M30,60 Q34,28 66,20', fill=None, stroke='#ffffff', sw=8, opacity=0.7)],
        anchor='see-through sheet drawn over the cat during a ghost period')
    sprite('items/cape', 1.4, 1.0, [
        path('M130,14 Q70,6 20,30 Q4,60 12,92 Q30,78 46,90 Q60,74 78,86 Q92,64 112,70 Q118,40 130,30 Z',
             fill='#e8505b'),
        path('M118,20 Q74,24 40,44', fill=None, stroke='#ff8a93', sw=5),
        rect(112, 6, 24, 22, rx=10, fill='#ffd23f'),
        poly(star_pts(124, 17, 7, 3), fill='#ffffff', stroke=None)],
        pivot=(0.88, 0.8), anchor='super cat cape; its clasp goes on the neck point, flowing back')
    # world pickups: bubbles with the power-up inside
    sprite('items/pickup_shield', 0.8, 0.8, bubble([shield_icon(40, 42, 1.1)]), defs=BUBBLE, anchor='pickup, tag "Shield"')
    sprite('items/pickup_ghost', 0.8, 0.8, bubble([ghost_icon(40, 42, 1.05)]), defs=BUBBLE, anchor='pickup, tag "Ghost"')
    sprite('items/pickup_supercat', 0.8, 0.8, bubble([cape_icon(40, 42, 1.1)]), defs=BUBBLE, anchor='pickup, tag "SuperCat"')
    sprite('items/pickup_nyan', 0.8, 0.8, bubble([rainbow_icon(40, 42, 1.2)]), defs=BUBBLE, anchor='pickup, tag "Nyan"')
    sprite('items/pickup_magnet', 0.8, 0.8, bubble([magnet_icon(40, 42, 1.05)]), defs=BUBBLE, anchor='pickup (magnet)')
    sprite('items/surprise_box', 0.9, 0.9, [
        rect(10, 34, 70, 50, rx=6, fill='#a05cf0'), rect(38, 34, 14, 50, fill='#ffd23f', stroke=INK, sw=4),
        rect(4, 22, 82, 18, rx=6, fill='#b97af5'), rect(37, 22, 16, 18, fill='#ffd23f', stroke=INK, sw=4),
        path('M45,22 Q24,0 22,14 Q24,22 45,22 Q66,0 68,14 Q66,22 45,22 Z', fill='#ffd23f'),
        path('M62,50 Q64,42 70,44 M20,48 L20,72', fill=None, stroke='#d4b0ff', sw=4),
        sparkle(80, 10, 7), sparkle(8, 14, 5)], anchor='pickup, tag "SurpriseBox"')
    # icons for panels and buttons (same pictures, no bubble)
    sprite('items/icon_shield', 0.6, 0.6, [shield_icon(30, 30, 1.25)], anchor='icon')
    sprite('items/icon_ghost', 0.6, 0.6, [ghost_icon(30, 31, 1.2)], anchor='icon')
    sprite('items/icon_supercat', 0.6, 0.6, [cape_icon(30, 30, 1.2)], anchor='icon')
    sprite('items/icon_nyan', 0.6, 0.6, [rainbow_icon(30, 30, 1.2)], anchor='icon')
    sprite('items/icon_revive', 0.6, 0.6, [heart(30, 30, 1.3)], anchor='icon (revive charge)')
    sprite('items/icon_super_magnet', 0.6, 0.6, [magnet_icon(28, 32, 1.0), sparkle(48, 12, 9, fill='#ffd23f')],
           anchor='icon (super magnet charge)')
