#pragma once

// A public input header that names an SDL type: the layer check must refuse it.
struct SDL_GameController;
