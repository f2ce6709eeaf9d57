// A stand-in rear camera for the page: getUserMedia answers with the stream of a 1280 × 720 canvas
// showing the given lines in black on white, redrawn so frames keep coming. Installed in the running
// page (no reload), so a test can put it in just before a camera dialog opens.
export async function fakeCameraShowing(page, lines) {
  await page.evaluate((lines) => {
    const canvas = document.createElement('canvas');
    canvas.width = 1280;
    canvas.height = 720;
    const ctx = canvas.getContext('2d');
    const draw = () => {
      ctx.fillStyle = '#fff';
      ctx.fillRect(0, 0, canvas.width, canvas.height);
      ctx.fillStyle = '#000';
      ctx.font = 'bold 64px sans-serif';
      ctx.textAlign = 'center';
      ctx.textBaseline = 'middle';
      const step = 84;
      lines.forEach((line, i) => ctx.fillText(line, canvas.width / 2, canvas.height / 2 + (i - (lines.length - 1) / 2) * step));
    };
    draw();
    clearInterval(window.__fakeCameraTimer);
    window.__fakeCameraTimer = setInterval(draw, 100);
    window.__cameraOpened = 0;
    navigator.mediaDevices.getUserMedia = async () => {
      window.__cameraOpened += 1;
      return canvas.captureStream(10);
    };
  }, lines);
}
