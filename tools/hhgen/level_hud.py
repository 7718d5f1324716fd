"""A level's HUD gauges under "hud" and its medal on the finish menu: the speedometer at the
bottom middle, the progress along the course to the finish under it, and the finish menu's
three stars beside its title, earned by the time against the level's par (free mode has
neither a finish nor a par: only the speedometer)."""
from .scene import comp, ref
from .ui_look import BOTTOM, TOP, WHITE, at, fill, image, text

STAR = "ui/star.png"
DIM = [0.3, 0.32, 0.36, 0.7]
# The HUD elements of this module, for the replay to hide with the others.
HUD_IDS = ["gaugeBack", "speed", "progressBar", "progressText"]
# Behind the gauges, so that they read over bright ground too.
GAUGE_BACK = [0.04, 0.06, 0.09, 0.45]


def add_level_hud(s, par, finish):
    """The gauges; `par` the level's par in seconds (0 in free mode), `finish` the id of the
    finish object (None in free mode)."""
    s.obj("gaugeBack", "GaugeBackdrop", parent="hud", components=[
        at(BOTTOM, 0, 52 if finish else 72, 420, 96 if finish else 56), image(GAUGE_BACK)])
    s.obj("speed", "Speedometer", parent="hud", components=[
        at(BOTTOM, 0, 77, 260, 44), text("0 mph", 38, WHITE, True),
        comp("Speedometer", speedText=ref("speed", "Label"))])
    if finish is None:
        return
    s.obj("progressBar", "CourseProgressBar", parent="hud", components=[
        at(BOTTOM, 0, 18, 380, 14),
        comp("Slider", minValue=0, maxValue=1)])
    s.obj("progressText", "CourseProgressText", parent="hud", components=[
        at(BOTTOM, 0, 40, 320, 26), text("", 20, WHITE, True),
        comp("CourseProgress", path=ref("path", "DrivePath"), finish=ref(finish),
             bar=ref("progressBar", "Slider"), distanceText=ref("progressText", "Label"))])
    stars = []
    for k in range(3):
        id_ = "finishStar%d" % k
        s.obj(id_, "FinishStar%d" % k, parent="finishMenu", components=[
            at(TOP, 350 + k * 54, -42, 44, 44), image(DIM, STAR)])
        stars.append(ref(id_, "Image"))
    s.obj("medal", "Medal", parent="hud", components=[
        comp("LevelMedal", par=par, manager=ref("hud", "ItemManager"), stars=stars)])


def add_orbit_drag(s):
    """The orbit view's drag surface: the whole screen, under every other element of "ui"
    (so the controls and panels stay on top of it), shown only while the orbit view is."""
    drag = {"id": "orbitDrag", "name": "OrbitDrag", "active": False, "parent": "ui",
            "components": [fill(), comp("OrbitDrag", orbit=ref("view3", "OrbitCamera"))]}
    at_ui = next(i for i, o in enumerate(s.objects) if o["id"] == "ui")
    s.objects.insert(at_ui + 1, drag)
