// The program's entry in the browser: the game, then the page told that it ended. The page
// stays, with the game's last picture under its word that the game is over.
#include "platform/process.h"
#include "platform/web/page.h"

int main() {
    const int status = sys::gameMain();
    page_ended(status);
    return status;
}
