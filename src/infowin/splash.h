#pragma once

// The start-up window: closes after 5 seconds or at the first left click,
// right click or left double-click.
void showSplash();
