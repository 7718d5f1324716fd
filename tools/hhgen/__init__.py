"""What the content generators share: where the assets are, their command line, the scene
writer, the PNG writer, the lattice hash, the garage's trucks and the game's sounds."""
