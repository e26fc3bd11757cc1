// Where a game pixel is on the page, for tests and benchmarks that point at the picture: the
// desktop's layout (the largest 4:3 rectangle of the canvas, centred) and its pointer mapping
// (pixel centres), in CSS pixels for a device pixel ratio `scale`.

// The picture's place on a canvas of width x height real pixels.
export function pictureOn(width, height) {
  let w, h;
  if (width * 600 >= height * 800) {
    h = height;
    w = Math.floor((h * 800) / 600);
  } else {
    w = width;
    h = Math.floor((w * 600) / 800);
  }
  return { left: Math.floor((width - w) / 2), top: Math.floor((height - h) / 2), width: w, height: h };
}

// The centre of the real pixel at the game pixel's centre, in CSS pixels.
export function pageAt(game, picture, scale = 1) {
  const along = (g, origin, extent, gameExtent) => origin + Math.floor(((2 * g + 1) * extent) / (2 * gameExtent));
  return {
    x: (along(game.x, picture.left, picture.width, 800) + 0.5) / scale,
    y: (along(game.y, picture.top, picture.height, 600) + 0.5) / scale,
  };
}
