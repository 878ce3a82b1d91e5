"""A tiny ray caster for Dockvolt's isometric board pieces.

Every board picture is rendered from a handful of solids placed in board
space: u runs along the board's x axis (up and to the right on screen), v
along its y axis (down and to the right), both in tiles, and z is the height
in screen pixels.  A board point lands on screen like the game places it:

    screen x = 20 (u + v)        screen y = 10 (v - u) - z

relative to the picture's anchor, the pixel corner where the board point
(0, 0, 0) of the piece falls.  Each pixel is sampled at its centre, so the
diamond edges of neighbouring cells never share a pixel and belts that are
described by the same shapes in board space join without a seam.

For every pixel the caster walks its view ray from high z (near the viewer)
down to the floor and keeps the first solid it meets.  The visible face
(top, a wall facing down-left or down-right, a curved side) decides the
shading, so the light falls the same way on every piece.
"""

import numpy as np

from .layout import TILE_H, TILE_W

# Horizontal scale used when a shape mixes tiles and pixels of height
# (round wheels, the metric for normals): one tile is this many pixels.
TILE_PX = 24.0
Z_STEP = 1.0 / 16.0


def ground_of_pixels(w, h, anchor):
    """Board coordinates (u, v) at z = 0 seen by each pixel centre."""
    ys, xs = np.mgrid[0:h, 0:w]
    sx = xs + 0.5 - anchor[0]
    sy = ys + 0.5 - anchor[1]
    return sx / TILE_W - sy / TILE_H, sx / TILE_W + sy / TILE_H


def shade_factor(normal):
    """Brightness of a face: the top is fully lit, the face looking down-left
    (towards -u) a little less, the face looking down-right (+v) least."""
    nu, nv, nz = normal
    return 0.70 + 0.30 * nz - 0.10 * nu - 0.08 * nv


# ----------------------------------------------------------------- shapes
# 2D signed distance functions in tiles; negative inside.

def sd_box(cu, cv, hu, hv):
    def f(u, v):
        du = np.abs(u - cu) - hu
        dv = np.abs(v - cv) - hv
        outside = np.hypot(np.maximum(du, 0), np.maximum(dv, 0))
        return outside + np.minimum(np.maximum(du, dv), 0)
    return f


def sd_rect(u0, u1, v0, v1):
    return sd_box((u0 + u1) / 2, (v0 + v1) / 2, (u1 - u0) / 2, (v1 - v0) / 2)


def sd_disc(cu, cv, r):
    return lambda u, v: np.hypot(u - cu, v - cv) - r


def sd_ring(cu, cv, r, half):
    return lambda u, v: np.abs(np.hypot(u - cu, v - cv) - r) - half


def sd_union(*fs):
    def f(u, v):
        out = fs[0](u, v)
        for g in fs[1:]:
            out = np.minimum(out, g(u, v))
        return out
    return f


def sd_intersect(*fs):
    def f(u, v):
        out = fs[0](u, v)
        for g in fs[1:]:
            out = np.maximum(out, g(u, v))
        return out
    return f


def sd_subtract(a, b):
    return lambda u, v: np.maximum(a(u, v), -b(u, v))


def sd_shell(f, lo, hi):
    """The band of points whose distance to f lies between lo and hi."""
    mid, half = (lo + hi) / 2.0, (hi - lo) / 2.0
    return lambda u, v: np.abs(f(u, v) - mid) - half


# ----------------------------------------------------------------- solids

class Solid:
    """A solid with a colour function.

    colour(u, v, z, face) -> RGB array (n, 3) before shading; face is one of
    'top', 'side' (with the normal passed separately)."""

    def __init__(self, colour, tag=None, lit=True):
        self.colour = colour if callable(colour) else _flat(colour)
        self.tag = tag
        self.lit = lit


def _flat(rgb):
    rgb = np.array(rgb, dtype=float)
    return lambda u, v, z, top: np.broadcast_to(rgb, (len(u), 3)).copy()


class Extrusion(Solid):
    """A 2D shape in the board plane raised from z0 to z1."""

    def __init__(self, shape, z0, z1, colour, tag=None, lit=True):
        super().__init__(colour, tag, lit)
        self.shape, self.z0, self.z1 = shape, float(z0), float(z1)

    def cast(self, ug, vg):
        zs = np.arange(self.z1, self.z0 - 1e-9, -Z_STEP)
        u = ug[:, None] - zs[None, :] / 20.0
        v = vg[:, None] + zs[None, :] / 20.0
        inside = self.shape(u, v) < 0
        hit = inside.any(axis=1)
        first = np.argmax(inside, axis=1)
        z = zs[first]
        uh = ug - z / 20.0
        vh = vg + z / 20.0
        normal = np.zeros((len(ug), 3))
        top = first == 0
        normal[top, 2] = 1.0
        side = ~top
        if side.any():
            e = 1e-3
            gu = self.shape(uh[side] + e, vh[side]) - self.shape(uh[side] - e, vh[side])
            gv = self.shape(uh[side], vh[side] + e) - self.shape(uh[side], vh[side] - e)
            n = np.hypot(gu, gv) + 1e-12
            normal[side, 0] = gu / n
            normal[side, 1] = gv / n
        return hit, z, uh, vh, normal, top


class PrismAlongV(Solid):
    """A shape in the (u, z) plane (u in tiles, z in pixels) stretched along v
    from v0 to v1: wheels and rounded bodies that lie across the view."""

    def __init__(self, shape_uz, v0, v1, zmin, zmax, colour, tag=None, lit=True):
        super().__init__(colour, tag, lit)
        self.shape, self.v0, self.v1 = shape_uz, float(v0), float(v1)
        self.zmin, self.zmax = float(zmin), float(zmax)

    def cast(self, ug, vg):
        zs = np.arange(self.zmax, self.zmin - 1e-9, -Z_STEP)
        u = ug[:, None] - zs[None, :] / 20.0
        v = vg[:, None] + zs[None, :] / 20.0
        zz = np.broadcast_to(zs[None, :], u.shape)
        inside = (v >= self.v0) & (v <= self.v1) & (self.shape(u, zz) < 0)
        hit = inside.any(axis=1)
        first = np.argmax(inside, axis=1)
        z = zs[first]
        uh = ug - z / 20.0
        vh = vg + z / 20.0
        # entered through the cap at v1 when the sample before was beyond it
        zprev = z + Z_STEP
        cap = (vg + zprev / 20.0 > self.v1) | (first == 0) & (vh > self.v1 - 0.02)
        normal = np.zeros((len(ug), 3))
        normal[cap, 1] = 1.0
        curved = ~cap
        if curved.any():
            e = 1e-3
            ucur, zcur = uh[curved], z[curved]
            gu = (self.shape(ucur + e, zcur) - self.shape(ucur - e, zcur)) / (e * TILE_PX)
            gz = (self.shape(ucur, zcur + e * TILE_PX) - self.shape(ucur, zcur - e * TILE_PX)) / (e * TILE_PX)
            n = np.hypot(gu, gz) + 1e-12
            normal[curved, 0] = gu / n
            normal[curved, 2] = gz / n
        return hit, z, uh, vh, normal, cap & False


class PrismAlongU(Solid):
    """A shape in the (v, z) plane stretched along u from u0 to u1; its cap
    at u0 faces the viewer's lower left."""

    def __init__(self, shape_vz, u0, u1, zmin, zmax, colour, tag=None, lit=True):
        super().__init__(colour, tag, lit)
        self.shape, self.u0, self.u1 = shape_vz, float(u0), float(u1)
        self.zmin, self.zmax = float(zmin), float(zmax)

    def cast(self, ug, vg):
        zs = np.arange(self.zmax, self.zmin - 1e-9, -Z_STEP)
        u = ug[:, None] - zs[None, :] / 20.0
        v = vg[:, None] + zs[None, :] / 20.0
        zz = np.broadcast_to(zs[None, :], u.shape)
        inside = (u >= self.u0) & (u <= self.u1) & (self.shape(v, zz) < 0)
        hit = inside.any(axis=1)
        first = np.argmax(inside, axis=1)
        z = zs[first]
        uh = ug - z / 20.0
        vh = vg + z / 20.0
        zprev = z + Z_STEP
        cap = (ug - zprev / 20.0 < self.u0) | (first == 0) & (uh < self.u0 + 0.02)
        normal = np.zeros((len(ug), 3))
        normal[cap, 0] = -1.0
        curved = ~cap
        if curved.any():
            e = 1e-3
            vcur, zcur = vh[curved], z[curved]
            gv = (self.shape(vcur + e, zcur) - self.shape(vcur - e, zcur)) / (e * TILE_PX)
            gz = (self.shape(vcur, zcur + e * TILE_PX) - self.shape(vcur, zcur - e * TILE_PX)) / (e * TILE_PX)
            n = np.hypot(gv, gz) + 1e-12
            normal[curved, 1] = gv / n
            normal[curved, 2] = gz / n
        return hit, z, uh, vh, normal, cap & False


def wheel_uz(cu, cz, radius_px):
    """A round wheel in the (u, z) plane."""
    return lambda u, z: np.hypot((u - cu) * TILE_PX, z - cz) - radius_px


def wheel_vz(cv, cz, radius_px):
    return lambda v, z: np.hypot((v - cv) * TILE_PX, z - cz) - radius_px


# ---------------------------------------------------------------- render

class Frame:
    """The result of a render: colour, coverage and which solid won where."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.rgb = np.zeros((h, w, 3))
        self.mask = np.zeros((h, w), dtype=bool)
        self.z = np.full((h, w), -np.inf)
        self.solid = np.full((h, w), -1, dtype=int)
        self.top = np.zeros((h, w), dtype=bool)
        self.u = np.zeros((h, w))
        self.v = np.zeros((h, w))
        self.zh = np.zeros((h, w))
        self.normal = np.zeros((h, w, 3))


def render(w, h, anchor, solids, clip=None):
    """Cast every pixel of a w x h picture against the solids.

    anchor: picture coordinates of board point (0, 0) at z = 0.
    clip: optional function (u, v) -> bool array; a hit whose board point
    falls outside is ignored (keeps a piece inside its own cell)."""
    ug, vg = ground_of_pixels(w, h, anchor)
    ug, vg = ug.ravel(), vg.ravel()
    frame = Frame(w, h)
    best_z = np.full(w * h, -np.inf)
    best_i = np.full(w * h, -1)
    rgb = np.zeros((w * h, 3))
    top_all = np.zeros(w * h, dtype=bool)
    uu = np.zeros(w * h)
    vv = np.zeros(w * h)
    zz = np.zeros(w * h)
    nn = np.zeros((w * h, 3))
    for i, s in enumerate(solids):
        hit, z, uh, vh, normal, top = s.cast(ug, vg)
        if clip is not None:
            hit &= clip(uh, vh)
        win = hit & (z >= best_z)
        if not win.any():
            continue
        best_z[win] = z[win]
        best_i[win] = i
        idx = np.nonzero(win)[0]
        base = s.colour(uh[idx], vh[idx], z[idx], top[idx])
        if s.lit:
            f = shade_factor((normal[idx, 0], normal[idx, 1], normal[idx, 2]))
            base = base * f[:, None]
        rgb[idx] = base
        top_all[idx] = top[idx]
        uu[idx], vv[idx], zz[idx] = uh[idx], vh[idx], z[idx]
        nn[idx] = normal[idx]
    frame.rgb = rgb.reshape(h, w, 3)
    frame.mask = (best_i >= 0).reshape(h, w)
    frame.z = best_z.reshape(h, w)
    frame.solid = best_i.reshape(h, w)
    frame.top = top_all.reshape(h, w)
    frame.u, frame.v, frame.zh = uu.reshape(h, w), vv.reshape(h, w), zz.reshape(h, w)
    frame.normal = nn.reshape(h, w, 3)
    return frame


def cell_clip(cu=0.0, cv=0.0):
    """Keep hits on the cell centred at (cu, cv)."""
    return lambda u, v: (np.abs(u - cu) < 0.5) & (np.abs(v - cv) < 0.5)


# ------------------------------------------------------------ finishing

def lighten_top_edges(frame, solids_tags, amount=1.18):
    """Pixel-art rim light: a top-face pixel directly above a wall pixel of
    the same solid gets brighter, so box edges read at 1x."""
    rgb = frame.rgb
    below_solid = np.full_like(frame.solid, -1)
    below_solid[:-1] = frame.solid[1:]
    below_top = np.zeros_like(frame.top)
    below_top[:-1] = frame.top[1:]
    edge = frame.mask & frame.top & (below_solid == frame.solid) & ~below_top
    wanted = np.isin(frame.solid, [i for i, t in enumerate(solids_tags) if t])
    edge &= wanted
    rgb[edge] = np.minimum(rgb[edge] * amount + 8, 255)
    return edge


def outline(rgb, mask, colour, only_outside=True):
    """Add a one-pixel outline around the covered area (4-neighbourhood)."""
    m = mask
    grow = np.zeros_like(m)
    grow[1:] |= m[:-1]
    grow[:-1] |= m[1:]
    grow[:, 1:] |= m[:, :-1]
    grow[:, :-1] |= m[:, 1:]
    ring = grow & ~m
    out = rgb.copy()
    out[ring] = colour
    return out, m | ring


def to_image_array(rgb, mask, key=(255, 0, 255)):
    out = np.empty(rgb.shape, dtype=np.uint8)
    out[:] = key
    out[mask] = np.clip(np.round(rgb[mask]), 0, 255).astype(np.uint8)
    return out
