import { describe, expect, it } from 'vitest';
import { buildProductLabel, checkLabelFit } from '../../printing';
import { inUnit, typedSideMm, firstBlockedLabel, withDesigns, barcodeFacts, resizeBars, resizeBarsWidth, resizeText, tapLock, widestModule, addAll, addOne, addStock, canList, checkPrintList, directFailureKey, headerText, LABEL_SHOP_TYPES, LABEL_SIZE_PRESETS, loadElements, pickBluetooth, pickUsb, placeAt, previewGeometry, printerLanguage, stickerStoreName, savedLabelPick, usbKind, saveElements, setCount, sizeInUse, skippedNames, styledLanguage, textHeightOf, withBarHeight, withTextHeight, type KeyValue } from './designerRules';

const memory = (): KeyValue & { map: Map<string, string> } => {
  const map = new Map<string, string>();
  return { map, getItem: (k) => map.get(k) ?? null, setItem: (k, v) => void map.set(k, v), removeItem: (k) => void map.delete(k) };
};

describe('the print list', () => {
  it('takes a product with a barcode, SKU or id; + adds one, All sets the stock, 0 removes', () => {
    expect(canList({ sku: ' ' })).toBe(false);
    expect(canList({ id: 'p9' })).toBe(true);
    let list = addOne([], { id: 'a', name: 'Tea', barcode: 'ABC', qty: 7 });
    list = addOne(list, { id: 'a', name: 'Tea', barcode: 'ABC', qty: 7 });
    expect(list.map((p) => p.labelQty)).toEqual([2]);
    list = addStock(list, { id: 'a', name: 'Tea', barcode: 'ABC', qty: 7 });
    list = addAll(list, [{ id: 'b', name: 'Salt', qty: 0 }, { id: '', name: 'Nothing' }]);
    expect(list.map((p) => [p.id, p.labelQty])).toEqual([['a', 7], ['b', 1]]);
    expect(setCount(list, 'a', 0).map((p) => p.id)).toEqual(['b']);
    expect(setCount(list, 'b', 4.7).find((p) => p.id === 'b')?.labelQty).toBe(4);
  });

  it('says what cannot be printed', () => {
    expect(checkPrintList([])).toEqual({ ok: false, message: 'none' });
    expect(checkPrintList([{ id: 'x-1-very-long-uuid-like-id', name: 'Plain', labelQty: 1 }])).toEqual({ ok: false, message: 'noCodes' });
    const r = checkPrintList([{ id: 'a', name: 'Tea', barcode: 'ABC', labelQty: 2 }, { id: 'x-1-very-long-uuid-like-id', name: 'Plain', labelQty: 1 }]);
    expect(r).toMatchObject({ ok: true, skipped: ['Plain'] });
    expect(skippedNames(['a', 'b', 'c', 'd', 'e'])).toBe('a, b, c (+2 more)');
  });
});

describe('before a direct print', () => {
  it('each product prints its own design, the one being edited as it stands now', () => {
    const store = memory();
    saveElements(store, 'general', 'b', [{ id: 'price', label: 'Price' }]);
    saveElements(store, 'general', 'a', [{ id: 'name', label: 'Old' }]);
    const list = [{ id: 'a', name: 'Tea', barcode: 'ABC', labelQty: 1 }, { id: 'b', name: 'Salt', barcode: 'S1', labelQty: 2 }, { id: 'c', name: 'Dal', barcode: 'D1', labelQty: 1 }];
    const editing = [{ id: 'barcode', label: 'Barcode' }];
    const out = withDesigns(list, store, 'general', { productId: 'a', elements: editing });
    expect(out.map((p) => p.elements.map((e) => e.id))).toEqual([['barcode'], ['price'], ['storeName', 'name', 'barcode', 'price', 'customText1']]);
  });

  it('the first label that cannot print is named with its layout\'s first error', () => {
    const lay = (p: { name: string; barcode: string }) => buildProductLabel(p, { widthMm: 20, heightMm: 12 }, { elements: [{ id: 'barcode' }] });
    const fine = { name: 'Tea', barcode: 'T1' };
    const long = { name: 'Long code', barcode: 'ABCDEFGHIJKLMNOPQRSTUV0123456789' };
    const blocked = firstBlockedLabel([fine, long, { ...long, name: 'Second' }], lay);
    expect(blocked).toMatchObject({ name: 'Long code', error: { severity: 'error', key: 'barcodeNoFit' } });
    expect(firstBlockedLabel([fine], lay)).toBeNull();
  });
});

describe('the size in use', () => {
  it('a saved 50 × 25 label printer keeps the preview at its size whatever preset is chosen', () => {
    const printer = { name: 'Counter Zebra', label: { widthMm: 50, heightMm: 25, gapMm: 2 } };
    expect(sizeInUse(printer, 'thermal_80x50', { widthMm: 1, heightMm: 1 }, 3)).toEqual({ widthMm: 50, heightMm: 25, gapMm: 2, fromPrinter: 'Counter Zebra' });
    expect(sizeInUse(null, 'thermal_80x50', { widthMm: 1, heightMm: 1 }, 0)).toEqual({ widthMm: 80, heightMm: 50, gapMm: 0, fromPrinter: null });
    expect(sizeInUse(null, 'thermal_custom', { widthMm: 70, heightMm: 35.5 }, 2)).toEqual({ widthMm: 70, heightMm: 35.5, gapMm: 2, fromPrinter: null });
  });

  it.each([
    ['70', 'mm', 'width', 70],
    ['4', 'in', 'width', 101.6],
    ['0.01', 'mm', 'height', 0.01],
    ['220', 'mm', 'width', 220],
    ['220.01', 'mm', 'width', null],
    ['9', 'in', 'width', null],
    ['23.6', 'in', 'height', 599.44],
    ['0', 'mm', 'height', null],
    ['', 'mm', 'height', null],
    ['12.', 'mm', 'height', 12],
    ['1,5', 'in', 'height', 38.1],
    ['-5', 'mm', 'width', null],
    ['5e1', 'mm', 'width', null],
  ] as const)('a custom side typed "%s" %s (%s) is %s mm', (text, unit, side, want) => expect(typedSideMm(text, unit, side)).toBe(want));

  it('a size shows to 3 places in inches and 2 in millimetres', () => {
    expect([inUnit(101.6, 'in'), inUnit(50, 'in'), inUnit(33.333, 'mm')]).toEqual([4, 1.969, 33.33]);
  });
});

describe('designs on the device', () => {
  it('a product\'s own design wins over the shop type\'s, which wins over the defaults; an old "customText" id reads as line 1', () => {
    const store = memory();
    expect(loadElements(store, 'garments', 'p1').map((e) => e.id)).toEqual(['storeName', 'name', 'customText1', 'customText2', 'barcode', 'price']);
    store.setItem('labelTemplate_garments', JSON.stringify([{ id: 'customText', label: 'Old', enabled: true }, { id: 'name', label: 'Product Name' }]));
    expect(loadElements(store, 'garments', 'p1').map((e) => e.id)).toEqual(['customText1', 'name']);
    saveElements(store, 'garments', 'p1', [{ id: 'barcode', label: 'Barcode' }]);
    expect(loadElements(store, 'garments', 'p1').map((e) => e.id)).toEqual(['barcode']);
    expect(store.map.has('labelDesign_garments_p1')).toBe(true);
    store.setItem('labelDesign_garments_p2', '[]');
    expect(loadElements(store, 'garments', 'p2').map((e) => e.id)).toEqual(['customText1', 'name']);
  });
});

describe('a failed direct print', () => {
  it.each([
    [new Error('OpenPrinter failed: 1801'), 'usb', 'failName'],
    [new Error('printer does not exist'), 'network', 'failName'],
    [new Error('x'), null, 'failName'],
    [new Error('gatt'), 'bluetooth', 'failBluetooth'],
    [new Error('NETWORK_UNREACHABLE: 10.0.0.5:9100'), 'network', 'failNetwork'],
    [new Error('PAPER_OUT'), 'usb', 'failOther'],
  ] as const)('%s over %s', (error, connection, key) => expect(directFailureKey(error, connection)).toBe(key));
});

describe('the default designs on the offered sizes', () => {
  const cases = LABEL_SHOP_TYPES.flatMap((type) => LABEL_SIZE_PRESETS.flatMap((size) => ([203, 300] as const).map((dpi) => [type.id, size.id, dpi] as const)));
  it.each(cases)('%s on %s at %i dpi prints without moving anything', (typeId, sizeId, dpi) => {
    const type = LABEL_SHOP_TYPES.find((t) => t.id === typeId)!;
    const size = LABEL_SIZE_PRESETS.find((p) => p.id === sizeId)!;
    const label = buildProductLabel({ name: 'Assam Tea 250g', barcode: 'TEA250', sellPrice: 120 }, size, { elements: type.elements, businessName: 'Sri Ganesh Stores', setup: { dpi }, dpi });
    expect(label.warnings.filter((w) => w.severity === 'error')).toEqual([]);
    expect(checkLabelFit(label, { dpi })).toEqual([]);
    // the design's order holds: the price row stays under the barcode, inside the label
    const at = (id: string) => label.items.find((i) => i.id === id)!;
    expect(at('price').y).toBeGreaterThan(at('barcode').y);
    expect(at('price').y + 2.5).toBeLessThanOrEqual(size.heightMm);
  });
});

describe('editing on the preview', () => {
  const label = { widthMm: 50, heightMm: 25 };
  it.each([
    ['snaps to 0.1 mm', 10.26, 5.04, false, { x: 10.3, y: 5 }],
    ['stays inside the label', -4, 30, false, { x: 0, y: 21 }],
    ['pulled to the centre when close', 19.7, 10.6, true, { x: 20, y: 10.5 }],
    ['pulled to the far edge when close', 39.6, 0.4, true, { x: 40, y: 0 }],
    ['left alone when not close', 15, 7, true, { x: 15, y: 7 }],
  ] as const)('%s', (_n, x, y, snap, want) => expect(placeAt(x, y, { w: 10, h: 4 }, label, snap)).toEqual(want));

  it('a text height keeps within 1.5..12 mm and sets its size class; bars within 3..20 mm', () => {
    const list = [{ id: 'name', label: 'Name', enabled: true }, { id: 'barcode', label: 'Barcode', enabled: true }];
    expect(withTextHeight(list, 'name', 3.44)[0]).toMatchObject({ textHeightMm: 3.4, fontSize: 1 });
    expect(withTextHeight(list, 'name', 3.5)[0]).toMatchObject({ fontSize: 2 });
    expect(withTextHeight(list, 'name', 40)[0]).toMatchObject({ textHeightMm: 12, fontSize: 3 });
    expect(withTextHeight(list, 'name', NaN)[0]).toMatchObject({ textHeightMm: 2.5, fontSize: 1 });
    expect(withBarHeight(list, 'barcode', 1)[1].barHeightMm).toBe(3);
    expect(textHeightOf({ id: 'x', label: '', fontSize: 2 })).toBe(4);
  });

  it('bold and italic only for ESC/POS and TSPL printers, by their language or last test', () => {
    expect(styledLanguage(printerLanguage({ language: 'zpl' }))).toBe(false);
    expect(styledLanguage(printerLanguage({ language: 'auto', lastTestLanguage: 'tspl' }))).toBe(true);
    expect(printerLanguage({ language: 'auto', lastTestLanguage: '' })).toBeNull();
    expect(headerText('  ', '')).toBe('BIN NUMBER');
  });
});

describe('resizing on the preview', () => {
  const box = { x: 2, y: 3, w: 20, h: 4 };
  it.each([
    ['bottom-right corner follows the pointer down', 'se', 0, 2, { heightMm: 6, x: 2, y: 3 }],
    ['right side scales by the width', 'e', 10, 0, { heightMm: 6, x: 2, y: 3 }],
    ['top-left corner keeps the bottom-right in place, never off the label', 'nw', 0, -3, { heightMm: 7, x: 0, y: 0 }],
    ['top side shrinks towards the foot', 'n', 0, 1, { heightMm: 3, x: 2, y: 4 }],
    ['no taller than 12 mm', 's', 0, 20, { heightMm: 12, x: 2, y: 3 }],
    ['no smaller than 1.5 mm, the right end kept', 'w', 19, 0, { heightMm: 1.5, x: 14.5, y: 3 }],
  ] as const)('text: %s', (_n, handle, dx, dy, want) => expect(resizeText(handle, box, dx, dy)).toEqual(want));

  it.each([
    ['s', 2, { heightMm: 15.3, y: 4.4 }],
    ['n', 5, { heightMm: 8.3, y: 9.4 }],
    ['s', 20, { heightMm: 20, y: 4.4 }],
    ['n', 20, { heightMm: 3, y: 14.7 }],
  ] as const)('bars from the %s handle by %d mm', (handle, dy, want) => expect(resizeBars(handle, { y: 4.4, h: 13.3 }, dy)).toEqual(want));

  // TEA250 is 101 modules: 3 dots a module at 203 dpi is 37.91 mm of bars with 3.75 mm blank each side
  const room = { value: 'TEA250', labelWidthMm: 50, dpi: 203, area: { left: 1, right: 49, shiftLeft: 0, shiftRight: 0 } };
  const start = { x: 3.75, narrow: 3 };
  it('a barcode\'s module width and blank margins, and the widest that fits from where it stands', () => {
    expect(barcodeFacts('TEA250', 3, 203)).toEqual({ widthMm: 37.91, quietMm: 3.75 });
    expect([3.75, 20, 30].map((x) => widestModule(room, x))).toEqual([3, 2, 0]);
    expect(widestModule({ ...room, value: 'ABC', labelWidthMm: 80, area: { ...room.area, right: 79 } }, 0)).toBe(7);
    expect(widestModule({ ...room, value: '' }, 0)).toBe(0);
  });
  it.each([
    ['right handle in: one dot narrower, the left end stays', 'e', -10, room, { narrow: 2, x: 3.8 }],
    ['right handle out past the edge: held at the widest that fits', 'e', 20, room, { narrow: 3, x: 3.8 }],
    ['left handle in: narrower, the right end stays', 'w', 13, room, { narrow: 2, x: 16.4 }],
    ['left handle out: no wider than its left blank margin allows', 'w', -30, room, { narrow: 3, x: 3.8 }],
    ['never below the narrowest readable (3 dots at 300 dpi)', 'e', -30, { ...room, dpi: 300 }, { narrow: 3, x: 3.8 }],
  ] as const)('side handle: %s', (_n, handle, dx, r, want) => expect(resizeBarsWidth(handle, r, start, dx)).toEqual(want));

  it.each([
    ['a first tap locks', undefined, 1000, { locked: true, at: 1000 }],
    ['a second tap within 280 ms unlocks', { locked: true, at: 1000 }, 1280, { locked: false, at: 0 }],
    ['a later tap keeps it locked', { locked: true, at: 1000 }, 1281, { locked: true, at: 1281 }],
    ['after unlocking, a tap locks again', { locked: false, at: 0 }, 1300, { locked: true, at: 1300 }],
  ] as const)('size lock: %s', (_n, prev, now, want) => expect(tapLock(prev, now)).toEqual(want));
});

describe('a label printer picked in the designer', () => {
  it('an installed printer is thermal by its name and speaks TSPL; others print through the system', () => {
    expect(pickUsb('TSC TE244', usbKind('TSC TE244'))).toMatchObject({ printerConnection: 'usb', printerType: 'thermal', labelLanguage: 'tspl', defaultPrinterName: 'TSC TE244' });
    expect(pickUsb('HP LaserJet', usbKind('HP LaserJet'))).toMatchObject({ printerConnection: 'system', printerType: 'laser', labelLanguage: '' });
    expect(pickBluetooth('00:11:22:33:44:55', '')).toMatchObject({ printerLabel: '00:11:22:33:44:55', printerConnection: 'bluetooth', labelLanguage: 'tspl' });
  });

  it('the saved pick is read back, and nothing saved is no pick', () => {
    expect(savedLabelPick({ defaultPrinterName: 'XP-365B', printerConnection: 'usb', printerType: 'thermal', labelLanguage: 'tspl' })).toMatchObject({ printerConnection: 'usb', printerType: 'thermal' });
    expect(savedLabelPick({ printerType: 'thermal' })).toBeNull();
    expect(savedLabelPick(null)).toBeNull();
  });
});

describe('the sticker as a turned printer prints it', () => {
  it.each<[number, number, { w: number; h: number }, { w: number; h: number }, { w: number; h: number }]>([
    // rotation, header band, canvas, size for the layout, room under the band
    [0, 0, { w: 50, h: 25 }, { w: 50, h: 25 }, { w: 50, h: 25 }],
    [0, 5, { w: 50, h: 25 }, { w: 50, h: 20 }, { w: 50, h: 20 }],
    [90, 0, { w: 25, h: 50 }, { w: 50, h: 25 }, { w: 25, h: 50 }],
    [270, 5, { w: 25, h: 50 }, { w: 45, h: 25 }, { w: 25, h: 45 }],
  ])('rotation %i, band %i mm', (rotation, band, canvas, layout, room) => {
    const g = previewGeometry({ widthMm: 50, heightMm: 25 }, rotation, band);
    expect([g.canvas, g.layoutSize, g.room]).toEqual([canvas, layout, room].map((s) => ({ widthMm: s.w, heightMm: s.h })));
  });

  it.each([90, 270])('at %i° every laid item stands inside the drawn canvas', (rotation) => {
    const g = previewGeometry({ widthMm: 50, heightMm: 25 }, rotation, 5);
    const laid = buildProductLabel({ name: 'Tea', sellPrice: 10, barcode: 'AB12' }, g.layoutSize, { elements: LABEL_SHOP_TYPES[0].elements, businessName: 'Shop', setup: { rotation: rotation as 90 | 270 } });
    expect(laid.blocked).toBe(false);
    expect(laid.items.some((i) => i.kind === 'barcode')).toBe(true);
    for (const i of laid.items) {
      expect(i.x + (('widthMm' in i && i.widthMm) || 0)).toBeLessThanOrEqual(g.room.widthMm);
      expect(i.y).toBeLessThan(g.room.heightMm);
    }
  });
});

describe('the store name on the sticker', () => {
  it.each<[string, Parameters<typeof stickerStoreName>[0], string]>([
    ['the company first', { effective: 'Asha Traders', store: 'Main', params: { storeName: 'P' }, sellerProfile: '{"name":"S"}' }, 'Asha Traders'],
    ['then the store', { effective: ' ', store: 'Main Shop' }, 'Main Shop'],
    ['then the params storeName', { params: { storeName: 'Kept Name', businessName: 'Biz' } }, 'Kept Name'],
    ['then the params businessName', { params: { storeName: 7, businessName: 'Biz' } }, 'Biz'],
    ['then the seller profile', { sellerProfile: '{"storeName":"Profile Store"}' }, 'Profile Store'],
    ['a profile with only a name', { sellerProfile: '{"name":"Ravi Stores"}' }, 'Ravi Stores'],
    ['a profile not kept as JSON', { sellerProfile: 'Plain Name' }, 'Plain Name'],
    ['nothing known', { sellerProfile: '{"phone":"99"}' }, 'Kestrova'],
  ])('%s', (_, sources, name) => {
    expect(stickerStoreName(sources)).toBe(name);
  });
});
