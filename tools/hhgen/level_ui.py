"""A level's "ui" object, the same in every level and the test course: the driving input
with its on-screen controls, the truck input, the pause, the horn, and the finish menu's
hand-over to the zones."""
from .scene import call, comp, ref
from .sounds import SOUNDS
from .ui_look import BL, BR, TR, WHITE, at, image, safe_area

# The reverse button's two pictures, for the input system's fields.
REVERSE_PICTURES = {"reverseOffSprite": "ui/reverse_off.png",
                    "reverseOnSprite": "ui/reverse_on.png"}
SEE_THROUGH = [1, 1, 1, 0.85]


def level_ui_components():
    """The components of "ui": the driving input (with its on-screen panel "mobile",
    keyboard until a touch screen switches it), the truck input, the pause, the horn with its
    sounds, and the finish menu's hand-over to the zones."""
    return [
        comp("InputSystem", controllType="Keyboard", autoSwitch=False,
             steeringWheel=ref("sWheel", "SteeringWheel"), sWheel=ref("sWheel"),
             arrowKeys=ref("arrows"), mobileControlls=ref("mobile"),
             reverseImage=ref("reverseButton", "Image"), **REVERSE_PICTURES),
        comp("TruckInput"),
        comp("Pause", PauseMenu=ref("pauseMenu"), ScoreText=ref("pauseScore", "Label")),
        comp("VehicleHorn", hornSource=ref("ui", "AudioSource"), horn=SOUNDS["horn"],
             airBrake=SOUNDS["airBrake"]),
        comp("AudioSource", playOnAwake=False),
        comp("ObjectsToTurnOnOff", finishMenu=ref("finishMenu"),
             FinishCoinsText=ref("finishCoins", "Label")),
    ]


def add_level_ui(s):
    """The "ui" object and its on-screen controls under "mobile" (shown on a touch screen),
    laid out in the screen's safe area."""
    s.obj("ui", "UI", components=level_ui_components())
    s.obj("mobile", "MobileControls", parent="ui", active=False, components=[safe_area()])
    mobile_controls(s)


def mobile_controls(s):
    """The on-screen controls of a level under "mobile" (MobileControls): the wheel or the
    arrows bottom-left, the throttle and brake pedals bottom-right, reverse and horn above
    the throttle (clear of the panels in the middle), pause and camera under the coins at the
    top right. Every control calls the input system, the horn or the pause on "ui"; each is
    named for `--ui` and tests."""

    def add(id_, name, parent, components, active=True):
        s.obj(id_, name, parent=parent, components=components, active=active)

    def on(component, operation, argument=None):
        return call("ui", component, operation, argument)

    def hold(down=(), held=(), up=()):
        fields = {}
        for name, bindings in (("onDown", down), ("onHeld", held), ("onUp", up)):
            if bindings:
                fields[name] = list(bindings)
        return comp("HoldButton", **fields)

    add("sWheel", "SteeringWheel", "mobile",
        [at(BL, 170, 170, 240, 240), image(WHITE, "ui/wheel.png"),
         comp("SteeringWheel", UI_Element=ref("sWheel", "Image"))])
    add("arrows", "ArrowKeys", "mobile", [], active=False)
    # A press steers in its own frame and every frame it is held, easing to full lock.
    add("leftArrow", "LeftArrow", "arrows",
        [at(BL, 105, 115, 150, 150), image(SEE_THROUGH, "ui/arrow_left.png"),
         hold(held=[on("InputSystem", "Steer", False)], up=[on("InputSystem", "SteerRelease")])])
    add("rightArrow", "RightArrow", "arrows",
        [at(BL, 275, 115, 150, 150), image(SEE_THROUGH, "ui/arrow_right.png"),
         hold(held=[on("InputSystem", "Steer", True)], up=[on("InputSystem", "SteerRelease")])])
    add("throttlePedal", "ThrottlePedal", "mobile",
        [at(BR, -105, 125, 150, 220), image([0.55, 1, 0.6, 0.9], "ui/throttle.png"),
         hold(down=[on("InputSystem", "Throttle")], up=[on("InputSystem", "ThrottleRelease")])])
    add("brakePedal", "BrakePedal", "mobile",
        [at(BR, -280, 110, 170, 190), image([1, 0.55, 0.5, 0.9], "ui/brake.png"),
         hold(down=[on("InputSystem", "Brake", True)], up=[on("InputSystem", "Brake", False)])])
    add("reverseButton", "ReverseButton", "mobile",
        [at(BR, -232, 300, 96, 96), image(SEE_THROUGH, REVERSE_PICTURES["reverseOffSprite"]),
         comp("Button", onClick=[on("InputSystem", "ToggleReversing")])])
    add("hornButton", "HornButton", "mobile",
        [at(BR, -105, 300, 96, 96), image(SEE_THROUGH, "ui/horn.png"),
         hold(down=[on("VehicleHorn", "HornOn")], up=[on("VehicleHorn", "HornOff")])])
    add("pauseButton", "PauseButton", "mobile",
        [at(TR, -70, -120, 90, 90), image(SEE_THROUGH, "ui/pause.png"),
         comp("Button", onClick=[on("Pause", "SetPause")])])
    add("cameraButton", "CameraButton", "mobile",
        [at(TR, -70, -220, 90, 90), image(SEE_THROUGH, "ui/camera.png"),
         comp("Button", onClick=[on("InputSystem", "NextCamera")])])
