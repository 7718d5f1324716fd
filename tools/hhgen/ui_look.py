"""The look of the menus and a level's panels: where the elements sit (for a 1280 x 720
screen, anchored so that they follow others), what the buttons say, their colours."""
from .scene import comp

ORANGE, BLUE, GREEN, RED, GREY = ([0.86, 0.45, 0.1, 1], [0.18, 0.36, 0.62, 1],
                                  [0.2, 0.55, 0.25, 1], [0.7, 0.2, 0.16, 1], [0.3, 0.32, 0.36, 1])
BACKDROP = [0.04, 0.06, 0.09, 0.86]
# A modal panel's: opaque enough that what it covers does not show through its words.
PANEL = [0.05, 0.07, 0.1, 0.98]
WHITE, GOLD = [1, 1, 1, 1], [1, 0.84, 0.25, 1]
# Anchor points of a parent: its centre, the middles of its edges and its corners.
C, TOP, BOTTOM, LEFT, RIGHT = (0.5, 0.5), (0.5, 1), (0.5, 0), (0, 0.5), (1, 0.5)
TL, TR, BL, BR = (0, 1), (1, 1), (0, 0), (1, 0)


def at(anchor, x, y, w, h):
    """A rectangle w x h whose middle sits (x, y) pixels from an anchor point of its parent."""
    return comp("UiRect", anchorMin=list(anchor), anchorMax=list(anchor),
                offsetMin=[x - w / 2, y - h / 2], offsetMax=[x + w / 2, y + h / 2])


def fill(left=0, bottom=0, right=0, top=0):
    """A rectangle filling its parent, inset by the given pixels."""
    return comp("UiRect", anchorMin=[0, 0], anchorMax=[1, 1], offsetMin=[left, bottom],
                offsetMax=[-right, -top])


def safe_area():
    """The screen's safe area as a frame for the elements under it (the HUD, the on-screen
    controls): anchored to its corners, clear of a notch and a home bar."""
    return comp("UiRect", anchorMin=[0, 0], anchorMax=[1, 1], offsetMin=[0, 0],
                offsetMax=[0, 0], safeArea=True)


def text(content, size=24, color=WHITE, bold=False, alignment=None):
    fields = {"text": content, "fontSize": size, "color": color}
    if bold:
        fields["fontStyle"] = "Bold"
    if alignment:
        fields["alignment"] = alignment
    return comp("Label", **fields)


def image(color, sprite=None):
    return comp("Image", color=color, sprite=sprite) if sprite else comp("Image", color=color)


class Look:
    """The look of a scene's interface, gathered by object id and given to the objects by
    `apply`: `places` their rectangles, `captions` a button's words (text, or (text, size)),
    `faces` a button's colour, `labels` a label's (size, colour, bold, alignment) and
    `backdrops` a panel's colour behind its elements."""

    def __init__(self, s):
        self.s = s
        self.places, self.captions, self.faces, self.labels, self.backdrops = {}, {}, {}, {}, {}

    def tables(self):
        return self.places, self.captions, self.faces, self.labels, self.backdrops

    def words(self, id_, name, parent, content, rect, size=24, color=WHITE, bold=False,
              alignment=None):
        """Words of our own on a screen (a title, the caption of a row), placed at `rect`."""
        self.s.obj(id_, name, parent=parent,
                   components=[text(content, size, color, bold, alignment)])
        self.places[id_] = rect

    def apply(self):
        """Gives the objects their rectangles, the buttons their face colour and a caption
        child, the labels their size and colour, the panels a backdrop. Elements with no
        place of their own keep the one they have."""
        s = self.s
        by_id = s.by_id()
        for id_, rect in self.places.items():
            o = by_id[id_]
            o["components"] = [c for c in o["components"] if c["type"] != "UiRect"]
            o["components"].insert(0, rect)
        for id_, color in self.backdrops.items():
            by_id[id_]["components"].insert(1, image(color))
        for id_, (size, color, bold, alignment) in self.labels.items():
            for c in by_id[id_]["components"]:
                if c["type"] == "Label":
                    c["fields"] = dict(c.get("fields", {}), fontSize=size, color=color)
                    if bold:
                        c["fields"]["fontStyle"] = "Bold"
                    if alignment:
                        c["fields"]["alignment"] = alignment
        for o in list(s.objects):
            types = [c["type"] for c in o["components"]]
            if "Button" not in types:
                continue
            if "Image" not in types:
                o["components"].insert(1, image(self.faces.get(o["id"], BLUE)))
            caption = self.captions.get(o["id"])
            if caption:
                content, size = caption if isinstance(caption, tuple) else (caption, 26)
                s.obj(o["id"] + "_text", o["name"] + "Text", parent=o["id"],
                      components=[fill(8, 4, 8, 4), text(content, size, WHITE, True)])
