"""A level's HUD and menus under "ui", the same in every level and the test course: the
coins, fuel and clock; the objective; the pause, finish and failure panels."""
from .scene import call, comp, ref
from .ui_look import safe_area


def add_level_menus(s, objective, tasks=()):
    """The HUD and the panels; `objective` is what the objective panel says, `tasks` the
    HUD's lines of what is still to do, (id, name, words, shown at the start) each, which the
    level's own switches turn on and off as the tasks are done."""

    def label(id_, name, parent, text):
        s.obj(id_, name, parent=parent, components=[comp("Label", text=text)])

    def balance(id_, name, parent):
        """A label that shows the saved coin balance, kept true by its BalanceLabel."""
        s.obj(id_, name, parent=parent, components=[comp("Label", text="0"),
                                                    comp("BalanceLabel")])

    def button(id_, name, parent, component, operation, argument=None, target="ui"):
        s.obj(id_, name, parent=parent, components=[
            comp("Button", onClick=[call(target, component, operation, argument)])])

    def panel(id_, name, parent="ui", components=()):
        s.obj(id_, name, parent=parent, active=False, components=list(components))

    # Running out of fuel shows the failure panel (the run's "finishMenu"), as every other
    # failure does, with its cause and the run's figures.
    # The HUD lies in the screen's safe area, its elements anchored to the area's corners.
    s.obj("hud", "HUD", parent="ui", components=[safe_area(), comp(
        "ItemManager", ScoreText=ref("coins", "Label"), FinishMenuText=ref("failedTitle", "Label"),
        FuelSlider=ref("fuelGauge", "Slider"), FuelText=ref("fuelText", "Label"), TotalFuel=100,
        FualInterval=0.3, Alarm=ref("alarm", "AudioSource"), finishMenu=ref("failedMenu"),
        timerText=ref("clock", "Label"), bestTime=ref("bestTime", "Label"),
        currentTime=ref("runTime", "Label"))])
    balance("coins", "Coins", "hud")
    s.obj("fuelGauge", "FuelGauge", parent="hud", components=[
        # A gauge: it shows the fuel, a finger does not set it.
        comp("Slider", minValue=0, maxValue=100, wholeNumbers=True, interactable=False)])
    label("fuelText", "FuelText", "hud", "100")
    label("clock", "Clock", "hud", "00:00")
    for id_, name, words, shown in tasks:
        s.obj(id_, name, parent="hud", active=shown, components=[comp("Label", text=words)])

    s.obj("objectiveUI", "Objective", parent="ui", components=[
        comp("ShowObjective", objectivePanal=ref("objective"))])
    panel("objective", "ObjectivePanel", parent="objectiveUI")
    label("objectiveText", "ObjectiveText", "objective", objective)
    button("objectiveClose", "CloseObjective", "objective", "ShowObjective", "closeButton",
           target="objectiveUI")

    panel("pauseMenu", "PauseMenu")
    balance("pauseScore", "PauseScore", "pauseMenu")
    button("resume", "Resume", "pauseMenu", "Pause", "Resume")
    button("pauseRetry", "Retry", "pauseMenu", "Pause", "Retry")
    button("pauseExit", "Exit", "pauseMenu", "Pause", "Exit", "MainMenu")

    # The finish panel's figures: the reward (the finish zone's), the coins picked up on the
    # way and the balance they make.
    panel("finishMenu", "FinishMenu", components=[comp(
        "FinishPanel", pickedUpText=ref("finishPicked", "Label"))])
    label("finishTitle", "FinishTitle", "finishMenu", "Level Complete")
    label("finishCoins", "FinishCoins", "finishMenu", "0")
    label("finishPicked", "FinishPickedUp", "finishMenu", "0")
    balance("finishBalance", "FinishBalance", "finishMenu")
    label("bestTime", "BestTime", "finishMenu", "00:00")
    label("runTime", "RunTime", "finishMenu", "00:00")
    button("finishRetry", "FinishRetry", "finishMenu", "Pause", "Retry")
    button("finishExit", "FinishExit", "finishMenu", "Pause", "Exit", "MainMenu")

    panel("failedMenu", "FailedMenu", components=[comp(
        "FailurePanel", causeText=ref("failedCause", "Label"), timeText=ref("failedTime", "Label"),
        coinsText=ref("failedCoins", "Label"), fuelText=ref("failedFuel", "Label"))])
    label("failedTitle", "FailedTitle", "failedMenu", "Mission Failed")
    label("failedCause", "FailedCause", "failedMenu", "")
    label("failedTime", "FailedTime", "failedMenu", "00:00")
    label("failedCoins", "FailedCoins", "failedMenu", "0")
    label("failedFuel", "FailedFuel", "failedMenu", "0")
    button("failedRetry", "FailedRetry", "failedMenu", "Pause", "Retry")
    button("failedExit", "FailedExit", "failedMenu", "Pause", "Exit", "MainMenu")
