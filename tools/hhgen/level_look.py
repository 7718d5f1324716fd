"""The look of a level's HUD and panels, and the run's recorder, replay and ghost that the
finish panel shows: every level has them, the test course none."""
from .level_hud import HUD_IDS
from .scene import call, comp, ref
from .ui_look import (BACKDROP, BLUE, BOTTOM, C, GOLD, GREY, ORANGE, TL, TOP, TR, WHITE, Look,
                      at, fill, image)


HUD_PLATE = [0.03, 0.04, 0.06, 0.6]


def look_of_level(s):
    """Places the level's HUD and its panels (the test course lays out none of them)."""
    look = Look(s)
    places, captions, faces, labels, backdrops = look.tables()
    words = look.words

    # The HUD: fuel on the left, the clock in the middle, the coins on the right.
    words("fuelCaption", "FuelCaption", "hud", "Fuel", at(TL, 50, -40, 80, 40), 24, WHITE, True)
    places["fuelGauge"] = at(TL, 250, -40, 300, 28)
    places["fuelText"] = at(TL, 445, -40, 80, 40)
    labels["fuelText"] = (24, WHITE, True, "MiddleLeft")
    places["clock"] = at(TOP, 0, -40, 200, 50)
    labels["clock"] = (34, WHITE, True, None)
    # The clock's white figures on a dark plate: the world drawn under the HUD (a bright
    # light shaft, a sunlit sky) never takes them away.
    backdrops["clock"] = HUD_PLATE
    places["coins"] = at(TR, -120, -40, 200, 50)
    labels["coins"] = (32, GOLD, True, "MiddleRight")
    # What is still to do, under the clock (the cargo levels' tasks).
    for o in s.objects:
        if o.get("parent") == "hud" and o["id"].startswith("task"):
            places[o["id"]] = at(TOP, 0, -90, 700, 40)
            labels[o["id"]] = (26, GOLD, True, None)
    # The objective, the pause, finish and failure panels, in the middle.
    places["objective"] = at(C, 0, 0, 720, 320)
    backdrops["objective"] = BACKDROP
    places["objectiveText"] = fill(40, 100, 40, 30)
    labels["objectiveText"] = (28, WHITE, False, "UpperCenter")
    places["objectiveClose"] = at(BOTTOM, 0, 55, 200, 62)
    captions["objectiveClose"] = ("OK", 30)
    faces["objectiveClose"] = ORANGE

    places["pauseMenu"] = at(C, 0, 0, 640, 360)
    backdrops["pauseMenu"] = BACKDROP
    words("pauseTitle", "PauseTitle", "pauseMenu", "Paused", at(TOP, 0, -55, 400, 70), 44,
          GOLD, True)
    places["pauseScore"] = at(TOP, 0, -130, 400, 50)
    labels["pauseScore"] = (32, GOLD, True, None)
    for k, (id_, caption) in enumerate([("resume", "Resume"), ("pauseRetry", "Retry"),
                                        ("pauseExit", "Menu")]):
        places[id_] = at(BOTTOM, (k - 1) * 200, 70, 180, 66)
        captions[id_] = caption
        faces[id_] = ORANGE if id_ == "resume" else GREY

    # The finish menu: the results on the left, the run's chart on the right, the buttons
    # along the bottom.
    places["finishMenu"] = at(C, 0, 0, 1100, 520)
    backdrops["finishMenu"] = BACKDROP
    places["finishTitle"] = at(TOP, 0, -42, 600, 54)  # clear of the chart's caption
    labels["finishTitle"] = (44, GOLD, True, None)
    for k, (id_, name, caption) in enumerate([
            ("finishCoins", "RewardCaption", "Reward"),
            ("finishPicked", "PickedUpCaption", "Coins picked up"),
            ("finishBalance", "BalanceCaption", "Balance"),
            ("bestTime", "BestTimeCaption", "Best time"), ("runTime", "TimeCaption", "Time")]):
        y = -140 - k * 48
        words(id_ + "Caption", name, "finishMenu", caption, at(TOP, -430, y, 220, 44), 26, WHITE,
              False, "MiddleRight")
        places[id_] = at(TOP, -200, y, 200, 44)
        labels[id_] = (28, GOLD if k < 3 else WHITE, True, "MiddleLeft")
    # The chart: the recorder draws the run into this picture at the outcome; the legend
    # under the results gives each line's colour (RunChart's colours).
    s.obj("runChart", "RunChart", parent="finishMenu", components=[
        at(TOP, 250, -250, 520, 300), image([0.06, 0.09, 0.12, 0.92])])
    for k, (name, caption, color) in enumerate([
            ("ChartSpeed", "Speed", [0.94, 0.35, 0.24, 1]),
            ("ChartFuel", "Fuel", [0.35, 0.82, 0.39, 1]),
            ("ChartHeight", "Height", [0.35, 0.63, 0.98, 1])]):
        words("legend" + caption, name, "finishMenu", caption,
              at(TOP, -420 + k * 130, -395, 120, 34), 24, color, True)
    words("chartAxis", "ChartAxis", "finishMenu", "over the distance driven",
          at(TOP, 250, -85, 520, 30), 20, WHITE, False)
    places["finishRetry"] = at(BOTTOM, -230, 50, 200, 66)
    captions["finishRetry"] = "Retry"
    faces["finishRetry"] = GREY
    s.obj("finishReplay", "ReplayButton", parent="finishMenu", components=[
        comp("Button", onClick=[call("run", "RunReplay", "Play")])])
    places["finishReplay"] = at(BOTTOM, 0, 50, 200, 66)
    captions["finishReplay"] = "Replay"
    faces["finishReplay"] = BLUE
    places["finishExit"] = at(BOTTOM, 230, 50, 200, 66)
    captions["finishExit"] = "Menu"
    faces["finishExit"] = ORANGE

    # The run: its recorder (which draws the chart and keeps the best run as the level's
    # ghost), the replay of the last run with its panel, and the ghost itself.
    hud = ["fuelCaption", "fuelGauge", "fuelText", "clock", "coins"] + [
        o["id"] for o in s.objects if o["id"] in HUD_IDS]
    s.obj("run", "Run", components=[
        comp("RunRecorder", manager=ref("hud", "ItemManager"),
             chartImage=ref("runChart", "Image"), chartWidth=520, chartHeight=300),
        comp("RunReplay", recorder=ref("run", "RunRecorder"), finishMenu=ref("finishMenu"),
             failedMenu=ref("failedMenu"),
             hud=[ref(h) for h in hud], replayPanel=ref("replayPanel"),
             replayText=ref("replayText", "Label"))])
    s.obj("ghost", "Ghost", components=[comp("RunGhost", manager=ref("hud", "ItemManager"))])
    s.obj("replayPanel", "ReplayPanel", parent="ui", active=False)
    places["replayPanel"] = at(TOP, 0, -45, 820, 70)
    backdrops["replayPanel"] = BACKDROP
    words("replayText", "ReplayText", "replayPanel", "Replay", fill(20, 0, 200, 0), 28, WHITE,
          True, "MiddleLeft")
    s.obj("replayBack", "ReplayBackButton", parent="replayPanel", components=[
        comp("Button", onClick=[call("run", "RunReplay", "Stop")])])
    places["replayBack"] = at((1, 0.5), -95, 0, 170, 54)
    captions["replayBack"] = "Back"
    faces["replayBack"] = ORANGE

    # The failure panel: the title, why the run failed, and its figures.
    places["failedMenu"] = at(C, 0, 0, 620, 460)
    backdrops["failedMenu"] = BACKDROP
    places["failedTitle"] = at(TOP, 0, -60, 560, 80)
    labels["failedTitle"] = (46, [1, 0.45, 0.35, 1], True, None)
    places["failedCause"] = at(TOP, 0, -125, 560, 50)
    labels["failedCause"] = (32, WHITE, True, None)
    for k, (id_, name, caption) in enumerate([("failedTime", "Time", "Time"),
                                              ("failedCoins", "Coins", "Coins picked up"),
                                              ("failedFuel", "Fuel", "Fuel")]):
        y = -190 - k * 50
        words(id_ + "Caption", "Failed" + name + "Caption", "failedMenu", caption,
              at(TOP, -140, y, 260, 44), 26, WHITE, False, "MiddleRight")
        places[id_] = at(TOP, 110, y, 200, 44)
        labels[id_] = (28, GOLD if k == 1 else WHITE, True, "MiddleLeft")
    places["failedRetry"] = at(BOTTOM, -200, 60, 180, 66)
    captions["failedRetry"] = "Retry"
    faces["failedRetry"] = ORANGE
    s.obj("failedReplay", "FailedReplayButton", parent="failedMenu", components=[
        comp("Button", onClick=[call("run", "RunReplay", "Play")])])
    places["failedReplay"] = at(BOTTOM, 0, 60, 180, 66)
    captions["failedReplay"] = "Replay"
    faces["failedReplay"] = BLUE
    places["failedExit"] = at(BOTTOM, 200, 60, 180, 66)
    captions["failedExit"] = "Menu"
    faces["failedExit"] = GREY
    look.apply()
