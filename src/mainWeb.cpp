// hillhaul in the browser: the game on the page's canvas, its assets packed at /assets.
#include "app/registerAllComponents.hpp"
#include "app/web/WebGame.hpp"

int main() {
    hh::startWebGame(hh::registerAllComponents(), "/assets");
    return 0;
}
