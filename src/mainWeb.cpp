// hillhaul in the browser: the game on the page's canvas, its assets packed at /assets.
#include "platform/app/registerAllComponents.hpp"
#include "platform/app/web/WebGame.hpp"

int main() {
    hh::startWebGame(hh::registerAllComponents(), "/assets");
    return 0;
}
