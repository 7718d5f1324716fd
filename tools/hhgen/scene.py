"""Scenes and templates as the game reads them (assets/scenes/, assets/templates/): a list of
objects, each with its id, name, place in the hierarchy and components, one object a line."""
import json
import os


def r3(v):
    """A vector rounded to the millimetre."""
    return [round(x, 3) for x in v]


def comp(type_, **fields):
    """A component of that type; its fields as given."""
    return {"type": type_, "fields": fields} if fields else {"type": type_}


def ref(id_, component=None):
    """A reference to an object, or to one of its components."""
    return {"object": id_, "component": component} if component else {"object": id_}


def call(target, component, operation, argument=None):
    """A binding: what a button or a slider calls when it is used."""
    b = {"target": target, "component": component, "operation": operation}
    if argument is not None:
        b["argument"] = argument
    return b


class Scene:
    """The objects of one scene or template, in the order they are made.

    rounded: positions, rotations and scales kept to the millimetre, for scenes placed by
    road maths whose last bits mean nothing."""

    def __init__(self, rounded=False):
        self.objects = []
        self.rounded = rounded

    def obj(self, id_, name, parent=None, components=(), active=True, tag=None, layer=None,
            position=None, rotation=None, scale=None):
        o = {"id": id_, "name": name}
        if not active:
            o["active"] = False
        if parent:
            o["parent"] = parent
        if tag:
            o["tag"] = tag
        if layer is not None:
            o["layer"] = layer
        for key, v in (("position", position), ("rotation", rotation), ("scale", scale)):
            if v is not None:
                o[key] = r3(v) if self.rounded else v
        o["components"] = list(components)
        self.objects.append(o)
        return o

    def by_id(self):
        return {o["id"]: o for o in self.objects}

    def write(self, path):
        os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
        lines = ",\n".join("    " + json.dumps(o) for o in self.objects)
        with open(path, "w") as f:
            f.write("{\n  \"objects\": [\n" + lines + "\n  ]\n}\n")
