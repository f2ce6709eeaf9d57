// Run in the real window by the restart test: the first run restarts the program, the second
// reports that it came back and ends it.
(async () => {
  const I = window.__KESTROVA_INTERNALS__;
  const temp = { baseDir: 'Temp' };
  if (!(await I.invoke('plugin:fs|exists', { path: 'restart-marker', options: temp }))) {
    await I.invoke('plugin:fs|write_file', { path: 'restart-marker', data: [49], options: temp });
    await I.invoke('plugin:process|restart');
    return;
  }
  await I.invoke('plugin:fs|write_file', { path: 'restarted', data: [49], options: temp });
  await I.invoke('plugin:process|exit', { code: 0 });
})();
