"""A level's HUD and menus under "ui", the same in every level and the test course: the
coins, fuel and clock; the objective; the pause, finish and failure panels."""
from .scene import call, comp, ref


def add_level_menus(s, objective):
    """The HUD and the panels; `objective` is what the objective panel says."""

    def label(id_, name, parent, text):
        s.obj(id_, name, parent=parent, components=[comp("Label", text=text)])

    def button(id_, name, parent, component, operation, argument=None, target="ui"):
        s.obj(id_, name, parent=parent, components=[
            comp("Button", onClick=[call(target, component, operation, argument)])])

    def panel(id_, name, parent="ui"):
        s.obj(id_, name, parent=parent, active=False)

    s.obj("hud", "HUD", parent="ui", components=[comp(
        "ItemManager", ScoreText=ref("coins", "Label"), FinishMenuText=ref("finishTitle", "Label"),
        FuelSlider=ref("fuelGauge", "Slider"), FuelText=ref("fuelText", "Label"), TotalFuel=100,
        FualInterval=0.3, Alarm=ref("alarm", "AudioSource"), finishMenu=ref("finishMenu"),
        timerText=ref("clock", "Label"), bestTime=ref("bestTime", "Label"),
        currentTime=ref("runTime", "Label"))])
    label("coins", "Coins", "hud", "0")
    s.obj("fuelGauge", "FuelGauge", parent="hud", components=[
        comp("Slider", minValue=0, maxValue=100, wholeNumbers=True)])
    label("fuelText", "FuelText", "hud", "100")
    label("clock", "Clock", "hud", "00:00")

    s.obj("objectiveUI", "Objective", parent="ui", components=[
        comp("ShowObjective", objectivePanal=ref("objective"))])
    panel("objective", "ObjectivePanel", parent="objectiveUI")
    label("objectiveText", "ObjectiveText", "objective", objective)
    button("objectiveClose", "CloseObjective", "objective", "ShowObjective", "closeButton",
           target="objectiveUI")

    panel("pauseMenu", "PauseMenu")
    label("pauseScore", "PauseScore", "pauseMenu", "0")
    button("resume", "Resume", "pauseMenu", "Pause", "Resume")
    button("pauseRetry", "Retry", "pauseMenu", "Pause", "Retry")
    button("pauseExit", "Exit", "pauseMenu", "Pause", "Exit", "MainMenu")

    panel("finishMenu", "FinishMenu")
    label("finishTitle", "FinishTitle", "finishMenu", "Level Complete")
    label("finishCoins", "FinishCoins", "finishMenu", "0")
    label("bestTime", "BestTime", "finishMenu", "00:00")
    label("runTime", "RunTime", "finishMenu", "00:00")
    button("finishRetry", "FinishRetry", "finishMenu", "Pause", "Retry")
    button("finishExit", "FinishExit", "finishMenu", "Pause", "Exit", "MainMenu")

    panel("failedMenu", "FailedMenu")
    label("failedTitle", "FailedTitle", "failedMenu", "Mission Failed")
    button("failedRetry", "FailedRetry", "failedMenu", "Pause", "Retry")
    button("failedExit", "FailedExit", "failedMenu", "Pause", "Exit", "MainMenu")
