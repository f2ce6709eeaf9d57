// Run in the real window by the download test: the page saves two files the way every export does,
// an <a download> of a blob it made, and reports when it has clicked.
(async () => {
  const I = window.__KESTROVA_INTERNALS__;
  const click = (name, text) => {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([text], { type: 'text/csv' }));
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
  };
  click('Sales_Report.csv', 'Date,Total\n20-12-2026,1250\n');
  await new Promise((r) => setTimeout(r, 500));
  click('../Sales_Report.csv', 'second\n');
  await I.invoke('plugin:fs|write_file',
    { path: 'download.json', data: Array.from(new TextEncoder().encode('{"clicked":true}')), options: { baseDir: 'Temp' } });
})();
