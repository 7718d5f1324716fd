"""The way back from the edge of a ground: an unseen wall a little inside each side, so no
truck drives off it (the renderer carries the ground on to the horizon)."""
from .scene import comp

INSET, THICK = 6, 4  # metres inside the edge, metres thick


def add_edge_walls(s, corner, size, height):
    """Four static box colliders `EdgeWall0` .. `EdgeWall3` along the sides of a square
    ground of `size` metres whose low corner is `corner` (x, z), reaching from 30 m under
    it to 30 m over its highest point (`height`)."""
    tall = height + 60
    x0, z0 = corner
    mid_x, mid_z = x0 + size / 2, z0 + size / 2
    for i, (cx, cz, sx, sz) in enumerate([
            (mid_x, z0 + INSET - THICK / 2, size, THICK),
            (mid_x, z0 + size - INSET + THICK / 2, size, THICK),
            (x0 + INSET - THICK / 2, mid_z, THICK, size),
            (x0 + size - INSET + THICK / 2, mid_z, THICK, size)]):
        s.obj("edge%d" % i, "EdgeWall%d" % i, position=[cx, tall / 2 - 30, cz],
              components=[comp("BoxCollider", size=[sx, tall, sz])])


ZONE_DEPTH = 10  # metres of the band in front of each wall


def add_edge_zones(s, corner, size, height, failed_menu):
    """Fail zones `LeftCourse0` .. `LeftCourse3`: a band 10 m deep in front of each wall, so a
    truck driven away from the course ends on the failure panel, "Left the course", before it
    meets the unseen wall."""
    tall = height + 60
    x0, z0 = corner
    mid_x, mid_z = x0 + size / 2, z0 + size / 2
    near, far = INSET + ZONE_DEPTH / 2, size - INSET - ZONE_DEPTH / 2
    for i, (cx, cz, sx, sz) in enumerate([
            (mid_x, z0 + near, size, ZONE_DEPTH),
            (mid_x, z0 + far, size, ZONE_DEPTH),
            (x0 + near, mid_z, ZONE_DEPTH, size),
            (x0 + far, mid_z, ZONE_DEPTH, size)]):
        s.obj("leftCourse%d" % i, "LeftCourse%d" % i, position=[cx, tall / 2 - 30, cz],
              components=[comp("BoxCollider", isTrigger=True, size=[sx, tall, sz]),
                          comp("FallFailedMenuCollider", FailedMenu=failed_menu,
                               cause="Left the course")])
