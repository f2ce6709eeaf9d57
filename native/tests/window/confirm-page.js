// Run in the real window by the confirm test: window.confirm answers the calling script before it
// goes on; the dialog plugin's questions answer the call. The page says when each question is up; the test answers with the keyboard.
(async () => {
  const I = window.__KESTROVA_INTERNALS__;
  const save = (name, value) => I.invoke('plugin:fs|write_file', {
    path: name, data: Array.from(new TextEncoder().encode(JSON.stringify(value))), options: { baseDir: 'Temp' } });
  const seen = [];
  await save('asking-1', 1);
  seen.push('cancelled:' + window.confirm('Delete the bill?'));
  await save('asking-2', 2);
  seen.push('accepted:' + window.confirm('Delete the bill?'));
  await save('asking-3', 3);
  seen.push('ask:' + await I.invoke('plugin:dialog|ask', { message: 'Print the bill?', title: 'Kestrova' }));
  await save('confirm.json', seen);
  await I.invoke('plugin:process|exit', { code: 0 });
})();
