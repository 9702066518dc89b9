"""Small helpers that write the game's SVG art (only features the game's rasteriser draws)."""
import json
import math
import os

OUT = os.path.normpath(os.path.join(os.path.dirname(__file__), '..', '..', '..', 'assets', 'art'))
PX = 100  # SVG px per world unit

# Shared palette.
INK = '#3a2d45'      # outline of coloured art
CAT_INK = '#6b6675'  # outline of tintable cat parts (darkens with the tint)
SW = 5               # outline width in px
WHITE = '#ffffff'

SPRITES = []
BODIES = {}  # name -> (body, defs, W, H), for composed previews


def fmt(v):
    if isinstance(v, float):
        s = ('%.2f' % v).rstrip('0').rstrip('.')
        return s if s not in ('-0', '') else '0'
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip('_').replace('_', '-')
        out.append('%s="%s"' % (k, fmt(v)))
    return ' '.join(out)


def sty(fill, stroke, sw, extra):
    d = dict(fill=fill if fill is not None else 'none')
    if stroke:
        d['stroke'] = stroke
        d['stroke_width'] = sw
    d.update(extra)
    return attrs(**d)


def circle(cx, cy, r, fill=WHITE, stroke=INK, sw=SW, **kw):
    return '<circle %s %s/>' % (attrs(cx=cx, cy=cy, r=r), sty(fill, stroke, sw, kw))


def ellipse(cx, cy, rx, ry, fill=WHITE, stroke=INK, sw=SW, **kw):
    return '<ellipse %s %s/>' % (attrs(cx=cx, cy=cy, rx=rx, ry=ry), sty(fill, stroke, sw, kw))


def rect(x, y, w, h, rx=0, fill=WHITE, stroke=INK, sw=SW, **kw):
    return '<rect %s %s/>' % (attrs(x=x, y=y, width=w, height=h, rx=rx if rx else None),
                              sty(fill, stroke, sw, kw))


def path(d, fill=WHITE, stroke=INK, sw=SW, **kw):
    return '<path d="%s" %s/>' % (d, sty(fill, stroke, sw, kw))


def poly(pts, fill=WHITE, stroke=INK, sw=SW, **kw):
    p = ' '.join('%s,%s' % (fmt(x), fmt(y)) for x, y in pts)
    return '<polygon points="%s" %s/>' % (p, sty(fill, stroke, sw, kw))


def pline(pts, stroke=INK, sw=SW, fill=None, **kw):
    p = ' '.join('%s,%s' % (fmt(x), fmt(y)) for x, y in pts)
    return '<polyline points="%s" %s/>' % (p, sty(fill, stroke, sw, kw))


def line(x1, y1, x2, y2, stroke=INK, sw=SW, **kw):
    return '<line %s %s/>' % (attrs(x1=x1, y1=y1, x2=x2, y2=y2), sty(None, stroke, sw, kw))


def g(body, transform=None, **kw):
    return '<g %s>%s</g>' % (attrs(transform=transform, **kw), ''.join(body) if isinstance(body, list) else body)


def pc(v):
    return fmt(round(v * 100.0, 2)) + '%'


def lin(id_, x1, y1, x2, y2, stops):
    s = ''.join('<stop offset="%s" stop-color="%s"%s/>' % (
        fmt(o), c, (' stop-opacity="%s"' % fmt(a)) if a is not None else '')
        for o, c, *rest in stops for a in [rest[0] if rest else None])
    # fractions of the shape's box, written as percentages (the game's rasteriser reads bare
    # numbers there as pixels)
    return '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>' % (
        id_, pc(x1), pc(y1), pc(x2), pc(y2), s)


def rad(id_, cx, cy, r, stops, fx=None, fy=None):
    s = ''.join('<stop offset="%s" stop-color="%s"%s/>' % (
        fmt(o), c, (' stop-opacity="%s"' % fmt(a)) if a is not None else '')
        for o, c, *rest in stops for a in [rest[0] if rest else None])
    extra = ''
    if fx is not None:
        extra = ' fx="%s" fy="%s"' % (pc(fx), pc(fy))
    return '<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s>%s</radialGradient>' % (
        id_, pc(cx), pc(cy), pc(r), extra, s)


def star_pts(cx, cy, r1, r2, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n)
        r = r1 if i % 2 == 0 else r2
        pts.append((round(cx + r * math.cos(a), 2), round(cy + r * math.sin(a), 2)))
    return pts


def sparkle(cx, cy, r, fill='#ffffff', **kw):
    d = 'M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%sZ' % tuple(map(fmt, [
        cx, cy - r, cx, cy, cx + r, cy, cx, cy, cx, cy + r, cx, cy, cx - r, cy, cx, cy, cx, cy - r]))
    return path(d, fill=fill, stroke=None, **kw)


def sprite(name, w, h, body, pivot=(0.5, 0.5), defs='', anchor=None, tint=False):
    """Registers one sprite of w x h world units; body is SVG in px (w*100 x h*100)."""
    W, H = round(w * PX), round(h * PX)
    if isinstance(body, list):
        body = '\n'.join(body)
    doc = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
           % (W, H, W, H))
    if defs:
        doc += '<defs>%s</defs>\n' % defs
    doc += '<g stroke-linejoin="round" stroke-linecap="round">\n%s\n</g>\n</svg>\n' % body
    BODIES[name] = (body, defs, W, H)
    rel = name + '.svg'
    full = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'w') as f:
        f.write(doc)
    e = {'name': name, 'file': rel, 'size': [w, h], 'pivot': list(pivot)}
    if anchor:
        e['anchor'] = anchor
    if tint:
        e['tint'] = True
    SPRITES.append(e)


def write_manifest():
    doc = {
        'about': 'Stretchpaw art. size is in world units (1 unit = 100 SVG px, the viewBox is '
                 'size*100); pivot is 0..1 from the bottom-left; tint marks light art made to be '
                 'coloured by a multiply tint; anchor tells where an accessory sits.',
        'pixelsPerUnit': PX,
        'sprites': SPRITES,
    }
    lines = ['{']
    lines.append('  "about": %s,' % json.dumps(doc['about']))
    lines.append('  "pixelsPerUnit": %d,' % PX)
    lines.append('  "sprites": [')
    for i, e in enumerate(SPRITES):
        lines.append('    ' + json.dumps(e) + (',' if i + 1 < len(SPRITES) else ''))
    lines.append('  ]')
    lines.append('}')
    with open(os.path.join(OUT, 'manifest.json'), 'w') as f:
        f.write('\n'.join(lines) + '\n')


def compose(out_dir, name, w, h, items, bg=None):
    """Preview only: places sprites (name, x, y of the top-left in px, scale) on one picture."""
    W, H = round(w * PX), round(h * PX)
    defs, body = [], []
    if bg:
        body.append('<rect x="0" y="0" width="%d" height="%d" fill="%s"/>' % (W, H, bg))
    for it in items:
        n, x, y = it[0], it[1], it[2]
        sc = it[3] if len(it) > 3 else 1
        extra = it[4] if len(it) > 4 else ''
        b, d, bw, bh = BODIES[n]
        if d and d not in defs:
            defs.append(d)
        body.append('<g transform="translate(%s %s) scale(%s) %s">%s</g>' % (fmt(x), fmt(y), fmt(sc), extra, b))
    doc = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (W, H, W, H)
    if defs:
        doc += '<defs>%s</defs>' % ''.join(defs)
    doc += '<g stroke-linejoin="round" stroke-linecap="round">%s</g></svg>' % ''.join(body)
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, name + '.svg'), 'w') as f:
        f.write(doc)
    return {'name': 'preview/' + name, 'file': name + '.svg', 'size': [w, h], 'pivot': [0.5, 0.5]}
