// The built-in table of common HSN/SAC codes with their usual GST rates, the suggestion of a code
// from a product's name, the search, and the price-tiered rate of apparel and footwear. Pure.

export interface HsnEntry {
  code: string;
  description: string;
  rate: number;
  keywords?: readonly string[];
  priorityKeywords: readonly string[];
}

export interface HsnMatch extends HsnEntry {
  _priceTier: boolean;
}

const e = (code: string, description: string, rate: number, priorityKeywords: string[], keywords?: string[]): HsnEntry =>
  Object.freeze({ code, description, rate, priorityKeywords: Object.freeze(priorityKeywords), ...(keywords ? { keywords: Object.freeze(keywords) } : {}) });

export const HSN_SUGGESTIONS: readonly HsnEntry[] = Object.freeze([
  e('8517', 'Mobile Phones, Smartphones', 18, ['handset', 'device', 'cellphone'],
    ['mobile', 'phone', 'smartphone', 'android', 'iphone', 'samsung', 'oppo', 'vivo', 'realme', 'xiaomi', 'redmi', 'oneplus', 'google', 'apple', 'motorola', '5g', 'nothing']),
  e('8517 79 90', 'Mobile Accessories (Covers, Spare Parts)', 18,
    ['cover', 'case', 'back cover', 'screen guard', 'tempered glass', 'folder', 'display', 'touch', 'battery', 'lcd', 'combo', 'flex', 'motherboard', 'camera lens', 'pouch', 'stand'],
    ['accessory', 'part', 'component', 'spare']),
  e('8518', 'Audio Devices (Headphones, Speakers)', 18, ['headphone', 'headphones', 'earphone', 'earphones', 'earbuds', 'speaker', 'neckband', 'headset', 'tws', 'microphone'],
    ['audio', 'sound', 'bluetooth', 'boat', 'jbl', 'sony', 'wireless']),
  e('8504', 'Power Adapters & Chargers', 18, ['charger', 'adapter', 'adaptor', 'power bank', 'powerbank', 'ups', 'inverter', 'stabilizer'],
    ['power', 'fast charging', 'watt', 'volt']),
  e('8544', 'Cables & Wires', 18, ['cable', 'wire', 'usb cable', 'data cable', 'hdmi', 'cord', 'extension'],
    ['type c', 'lightning', 'copper', 'electric']),
  e('8471', 'Computers & Laptops', 18, ['laptop', 'computer', 'desktop', 'notebook pc', 'macbook', 'cpu', 'pc'],
    ['dell', 'hp', 'lenovo', 'asus', 'acer', 'intel', 'ryzen']),
  e('8471 60', 'Computer Peripherals', 18, ['keyboard', 'mouse', 'printer', 'scanner', 'webcam', 'pendrive', 'pen drive', 'hard disk', 'ssd', 'memory card'],
    ['peripheral', 'usb', 'storage', 'logitech']),
  e('8528', 'TV & Projectors', 18, ['tv', 'television', 'projector', 'monitor', 'led tv', 'smart tv'],
    ['screen', 'inch', 'hd', '4k']),
  e('8415', 'Air Conditioners (AC)', 18, ['ac', 'air conditioner', 'split ac', 'window ac'],
    ['cooling', 'ton', 'inverter', 'voltas', 'daikin']),
  e('8418', 'Refrigerators', 18, ['fridge', 'refrigerator', 'freezer', 'deep freezer'],
    ['cooling', 'litre', 'double door', 'single door']),
  e('8450', 'Washing Machines', 18, ['washing machine', 'washer', 'dryer'],
    ['front load', 'top load', 'laundry', 'kg']),
  e('6109', 'T-Shirts (Knitted)', 5, ['t-shirt', 'tshirt', 'polo', 'vest', 'top', 'tee', 'baniyan'],
    ['wear', 'fashion', 'cotton', 'polyester', 'men', 'women']),
  e('6203', "Men's Apparel (Shirts/Trousers)", 12, ['shirt', 'trouser', 'trousers', 'pant', 'pants', 'jeans', 'kurta', 'blazer', 'suit', 'shorts'],
    ['men', 'formal', 'casual', 'denim', 'cotton', 'fashion']),
  e('6204', "Women's Apparel (Dresses/Sarees)", 12, ['saree', 'sari', 'dress', 'kurti', 'lehenga', 'salwar', 'churidar', 'skirt', 'leggings', 'blouse', 'dupatta'],
    ['women', 'ladies', 'silk', 'ethnic', 'fashion']),
  e('6115', 'Hosiery & Socks', 5, ['socks', 'sock', 'stockings', 'hosiery', 'tights'],
    ['ankle', 'cotton', 'pair']),
  e('6404', 'Footwear', 12, ['shoe', 'shoes', 'sandal', 'sandals', 'slipper', 'slippers', 'chappal', 'sneaker', 'sneakers', 'boots', 'flip flop'],
    ['footwear', 'bata', 'nike', 'adidas', 'puma', 'sole']),
  e('0401', 'Milk & Dairy', 0, ['milk', 'curd', 'lassi', 'paneer', 'yogurt', 'buttermilk'],
    ['dairy', 'fresh', 'amul', 'nandini']),
  e('0405', 'Butter & Ghee', 12, ['butter', 'ghee', 'cheese'],
    ['dairy', 'amul', 'desi']),
  e('1905', 'Bakery Products', 12, ['bread', 'biscuit', 'biscuits', 'cake', 'cookies', 'rusk', 'bun', 'pastry'],
    ['bakery', 'britannia', 'parle', 'baked']),
  e('2106', 'Packaged Food / Supplements', 12, ['namkeen', 'snacks', 'protein', 'supplement', 'mix', 'instant'],
    ['packaged', 'food', 'ready to eat', 'haldiram']),
  e('0901', 'Coffee', 5, ['coffee', 'coffee powder', 'filter coffee']),
  e('0902', 'Tea', 5, ['tea', 'chai', 'tea powder', 'green tea']),
  e('1006', 'Rice', 0, ['rice', 'basmati', 'sona masoori', 'brown rice']),
  e('1101', 'Wheat Flour (Atta)', 0, ['atta', 'wheat flour', 'maida', 'flour'], ['wheat', 'chakki', 'aashirvaad']),
  e('1512', 'Cooking Oil', 5, ['oil', 'sunflower oil', 'cooking oil', 'groundnut oil', 'refined oil']),
  e('2523', 'Cement', 28, ['cement', 'opc', 'ppc'], ['bag', 'ultratech', 'acc', 'ambuja', 'construction']),
  e('3208', 'Paints & Varnishes', 18, ['paint', 'varnish', 'enamel', 'primer', 'distemper', 'emulsion'],
    ['asian paints', 'berger', 'nerolac', 'colour', 'wall']),
  e('7314', 'Steel Mesh/Fencing', 18, ['mesh', 'fencing', 'wire mesh', 'barbed wire', 'steel mesh']),
  e('6810', 'Tiles/Blocks', 18, ['tiles', 'tile', 'blocks', 'paver', 'concrete block']),
  e('7318', 'Screws & Fasteners', 18, ['screw', 'screws', 'bolt', 'bolts', 'nut', 'nuts', 'washer', 'fastener', 'rivet', 'anchor']),
  e('8204', 'Hand Tools', 18, ['spanner', 'wrench', 'plier', 'pliers', 'screwdriver', 'hammer', 'tool kit']),
  e('9403', 'Furniture', 18, ['chair', 'table', 'sofa', 'bed', 'cupboard', 'almirah', 'wardrobe', 'shelf', 'desk'],
    ['furniture', 'wooden', 'steel', 'plastic']),
  e('9404', 'Mattresses', 18, ['mattress', 'pillow', 'cushion', 'quilt']),
  e('3004', 'Medicines', 5, ['medicine', 'tablet', 'tablets', 'capsule', 'syrup', 'ointment', 'injection'],
    ['pharma', 'mg', 'ml', 'strip']),
  e('3304', 'Cosmetics & Skincare', 18, ['cream', 'lotion', 'lipstick', 'face wash', 'sunscreen', 'moisturizer', 'makeup', 'kajal', 'powder'],
    ['skin', 'beauty', 'cosmetic', 'lakme', 'nivea']),
  e('3305', 'Hair Products', 5, ['shampoo', 'conditioner', 'hair oil', 'hair gel', 'hair colour', 'hair dye']),
  e('3401', 'Soaps & Wash', 5, ['soap', 'detergent', 'body wash', 'hand wash', 'dishwash']),
  e('9619', 'Sanitary Pads/Diapers', 0, ['sanitary pad', 'sanitary pads', 'diaper', 'diapers', 'napkin']),
  e('9608', 'Pens & Markers', 12, ['pen', 'pens', 'marker', 'highlighter', 'ball pen', 'gel pen']),
  e('4820', 'Notebooks & Registers', 12, ['notebook', 'register', 'diary', 'exercise book', 'long book']),
  e('4901', 'Printed Books', 0, ['book', 'books', 'textbook', 'novel', 'guide']),
  e('3506', 'Glues & Adhesives', 18, ['glue', 'adhesive', 'fevicol', 'fevikwik', 'gum', 'sealant']),
  e('4202', 'Bags & Luggage', 18, ['bag', 'backpack', 'suitcase', 'luggage', 'handbag', 'wallet', 'purse', 'trolley']),
  e('9102', 'Watches', 18, ['watch', 'wrist watch', 'smartwatch', 'smart watch']),
  e('9987', 'Repair Service', 18, ['service', 'repair', 'labour', 'charge', 'installation', 'amc'],
    ['fix', 'install', 'replace', 'software', 'unlock']),
]);

export const HSN_SUGGESTION_THRESHOLD = 20;
export const HSN_TIER_PRICE_LIMIT = 2500;
export const GST_RATE_CHOICES: readonly number[] = Object.freeze([0, 0.25, 3, 5, 12, 18, 28, 40]);

function escapeRegExp(s: string): string {
  return s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

// A keyword counts as a whole word only between non-word characters: "tee" is not in "steel",
// "top" not in "laptop". A hyphen inside a keyword ("t-shirt") is matched literally.
function wholeWord(text: string, word: string): boolean {
  return new RegExp(`(^|[^a-z0-9])${escapeRegExp(word)}(?:e?s)?(?=$|[^a-z0-9])`, 'i').test(text);
}

export function scoreHsnEntry(entry: HsnEntry, text: string): number {
  let score = 0;
  for (const k of entry.priorityKeywords) if (wholeWord(text, k)) score += 50;
  for (const k of entry.keywords ?? []) if (wholeWord(text, k)) score += 5;
  if (text.includes(entry.description.toLowerCase())) score += 10;
  return score;
}

export function suggestHsnCode(name: unknown, category: unknown = '', subCategory: unknown = ''): HsnEntry | null {
  const text = [name, category, subCategory].map((x) => (x == null ? '' : String(x))).join(' ').toLowerCase();
  if (!text.trim()) return null;
  let best: HsnEntry | null = null;
  let bestScore = -1;
  for (const entry of HSN_SUGGESTIONS) {
    const s = scoreHsnEntry(entry, text);
    if (s > bestScore) {
      best = entry;
      bestScore = s;
    }
  }
  return bestScore >= HSN_SUGGESTION_THRESHOLD ? best : null;
}

export function searchHsn(query: unknown): HsnEntry[] {
  const q = String(query ?? '').trim().toLowerCase();
  if (!q) return [...HSN_SUGGESTIONS];
  return HSN_SUGGESTIONS.filter(
    (en) =>
      en.code.toLowerCase().includes(q) ||
      en.description.toLowerCase().includes(q) ||
      [...(en.keywords ?? []), ...en.priorityKeywords].some((k) => k.includes(q)),
  );
}

export function findHsnByCode(code: unknown): { code: string; rate: number; description: string } | null {
  const c = String(code ?? '').replace(/\s/g, '');
  if (!/^\d/.test(c)) return null;
  let best: HsnEntry | null = null;
  let bestLen = 0;
  for (const en of HSN_SUGGESTIONS) {
    const k = en.code.replace(/\s/g, '');
    if (c.startsWith(k) && k.length >= bestLen) {
      best = en;
      bestLen = k.length;
    }
  }
  return best ? { code: best.code, rate: best.rate, description: best.description } : null;
}

function isTierChapter(code: unknown): boolean {
  const c = String(code ?? '').replace(/\s/g, '');
  if (c.length < 4) return false;
  const head = c.slice(0, 4);
  if (!/^\d{4}$/.test(head)) return false;
  const n = Number(head);
  return (n >= 6101 && n <= 6117) || (n >= 6401 && n <= 6405);
}

export function applyHsnPriceTier<T extends { rate: number }>(entry: T | null, code: unknown, unitPrice: unknown): (T & { _priceTier: boolean }) | null {
  if (!entry) return null;
  const price = typeof unitPrice === 'number' ? unitPrice : Number(unitPrice);
  if (!isTierChapter(code) || !Number.isFinite(price) || price <= 0) return { ...entry, _priceTier: false };
  return { ...entry, rate: price <= HSN_TIER_PRICE_LIMIT ? 5 : 12, _priceTier: true };
}

export function resolveHsnGstRate(code: unknown, unitPrice: unknown) {
  return applyHsnPriceTier(findHsnByCode(code), code, unitPrice);
}
