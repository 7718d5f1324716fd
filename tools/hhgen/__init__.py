"""What the content generators share: where the assets are, their command line, the scene
writer, the PNG writer, road curves, the garage's trucks and the level's interface."""
