// The Customer Hub's directory: its filter chips, each customer's row and details, and its toasts.
import { addTranslations } from '../core/i18n';

const en = {
  customerHub: {
    toCollect: 'To Collect — day-by-day as of {{range}}', rangeTo: '{{from}} to {{to}}',
    chip: { all: 'All', favorites: 'Favorites', sales: 'Sales', service: 'Service', wholesale: 'Wholesale', credit: 'Credit', shipping: 'Shipping' },
    noAddress: 'No address', noGroup: 'No group', retail: 'Retail', wholesale: 'Wholesale', defaultPrice: 'Default Price',
    due: 'Due {{amount}}', settled: 'Settled', remove: 'Remove', favorited: 'Favorited (Click to remove)', addFavorite: 'Add to Favorites', favoritedShort: '⭐ Favorited',
    call: 'Call', vip: 'VIP', vipWhatsApp: 'VIP WhatsApp', whatsApp: 'WhatsApp',
    lifetime: 'Lifetime Statistics', totalInvoices: 'Total Invoices: {{n}}', totalRevenue: 'Total Revenue: {{amount}}', balance: 'Current Balance: {{amount}}',
    profile: 'Profile Information', address: 'Address: {{value}}', gstin: 'GSTIN: {{value}}', group: 'Group/Block: {{value}}', type: 'Customer Type: {{value}}',
    history: 'Invoice History', noInvoices: 'No invoices found',
    noPhone: 'No phone number', removedFavorite: 'Removed from Favorites', addedFavorite: 'Added "{{name}}" to Favorites ⭐', customer: 'Customer',
    deleteTitle: 'Delete Customer?', deleteAsk: 'Remove this customer?', deleted: 'Customer Removed', noCampaignRight: 'You do not have permission to view campaigns',
    pointsTitle: 'Loyalty Points Balances', pointsHint: '1 point = {{value}} at redemption · {{n}} with points', noPoints: 'No customers hold points yet.', pointsRow: 'Points {{n}} · Value {{value}}',
    vipTitle: 'VIP Customers (Spend > ₹10k)', noVip: 'No VIP customers yet.', visits: '{{n}} visits', sendOffer: 'Send Offer',
    missTitle: '"Miss You" List (>30 Days)', noMiss: 'No inactive customers found.', daysAgo: '{{n}} days ago', sendMiss: 'Send "Miss You"',
    exportTitle: 'Export Customers', exportHint: 'Select fields to include in the CSV file:', downloadCsv: 'Download CSV',
    field: { name: 'Customer Name', phone: 'Phone Number', address: 'Address / City', email: 'Email Address', gstin: 'GSTIN', group: 'Group / Block', totalSpend: 'Total Spend' },
  },
};
type Texts = typeof en;

const hi: Texts = {
  customerHub: {
    toCollect: 'वसूली बाकी — {{range}} तक दिन-ब-दिन', rangeTo: '{{from}} से {{to}}',
    chip: { all: 'सभी', favorites: 'पसंदीदा', sales: 'बिक्री', service: 'सर्विस', wholesale: 'थोक', credit: 'उधार', shipping: 'शिपिंग' },
    noAddress: 'पता नहीं', noGroup: 'कोई समूह नहीं', retail: 'खुदरा', wholesale: 'थोक', defaultPrice: 'डिफ़ॉल्ट मूल्य',
    due: 'बाकी {{amount}}', settled: 'चुकता', remove: 'हटाएँ', favorited: 'पसंदीदा (हटाने के लिए दबाएँ)', addFavorite: 'पसंदीदा में जोड़ें', favoritedShort: '⭐ पसंदीदा',
    call: 'कॉल करें', vip: 'VIP', vipWhatsApp: 'VIP व्हाट्सऐप', whatsApp: 'व्हाट्सऐप',
    lifetime: 'अब तक के आँकड़े', totalInvoices: 'कुल इनवॉइस: {{n}}', totalRevenue: 'कुल आय: {{amount}}', balance: 'मौजूदा बकाया: {{amount}}',
    profile: 'प्रोफ़ाइल जानकारी', address: 'पता: {{value}}', gstin: 'GSTIN: {{value}}', group: 'समूह/ब्लॉक: {{value}}', type: 'ग्राहक प्रकार: {{value}}',
    history: 'इनवॉइस इतिहास', noInvoices: 'कोई इनवॉइस नहीं मिला',
    noPhone: 'फ़ोन नंबर नहीं है', removedFavorite: 'पसंदीदा से हटाया गया', addedFavorite: '"{{name}}" पसंदीदा में जोड़ा गया ⭐', customer: 'ग्राहक',
    deleteTitle: 'ग्राहक हटाएँ?', deleteAsk: 'क्या यह ग्राहक हटाना है?', deleted: 'ग्राहक हटाया गया', noCampaignRight: 'आपको अभियान देखने की अनुमति नहीं है',
    pointsTitle: 'लॉयल्टी पॉइंट बकाया', pointsHint: 'भुनाने पर 1 पॉइंट = {{value}} · {{n}} के पास पॉइंट', noPoints: 'अभी किसी ग्राहक के पास पॉइंट नहीं।', pointsRow: 'पॉइंट {{n}} · मूल्य {{value}}',
    vipTitle: 'VIP ग्राहक (ख़र्च > ₹10k)', noVip: 'अभी कोई VIP ग्राहक नहीं।', visits: '{{n}} बार आए', sendOffer: 'ऑफ़र भेजें',
    missTitle: '"याद आती है" सूची (>30 दिन)', noMiss: 'कोई निष्क्रिय ग्राहक नहीं मिला।', daysAgo: '{{n}} दिन पहले', sendMiss: '"याद आती है" भेजें',
    exportTitle: 'ग्राहक निर्यात करें', exportHint: 'CSV फ़ाइल में कौन-से कॉलम हों, चुनें:', downloadCsv: 'CSV डाउनलोड करें',
    field: { name: 'ग्राहक का नाम', phone: 'फ़ोन नंबर', address: 'पता / शहर', email: 'ईमेल पता', gstin: 'GSTIN', group: 'समूह / ब्लॉक', totalSpend: 'कुल ख़र्च' },
  },
};

const kn: Texts = {
  customerHub: {
    toCollect: 'ವಸೂಲಿ ಬಾಕಿ — {{range}} ರವರೆಗೆ ದಿನದಿನ', rangeTo: '{{from}} ರಿಂದ {{to}}',
    chip: { all: 'ಎಲ್ಲಾ', favorites: 'ಮೆಚ್ಚಿನವು', sales: 'ಮಾರಾಟ', service: 'ಸೇವೆ', wholesale: 'ಸಗಟು', credit: 'ಸಾಲ', shipping: 'ಶಿಪ್ಪಿಂಗ್' },
    noAddress: 'ವಿಳಾಸವಿಲ್ಲ', noGroup: 'ಗುಂಪು ಇಲ್ಲ', retail: 'ಚಿಲ್ಲರೆ', wholesale: 'ಸಗಟು', defaultPrice: 'ಡೀಫಾಲ್ಟ್ ಬೆಲೆ',
    due: 'ಬಾಕಿ {{amount}}', settled: 'ಚುಕ್ತಾ', remove: 'ತೆಗೆದುಹಾಕಿ', favorited: 'ಮೆಚ್ಚಿನದು (ತೆಗೆಯಲು ಒತ್ತಿ)', addFavorite: 'ಮೆಚ್ಚಿನವುಗಳಿಗೆ ಸೇರಿಸಿ', favoritedShort: '⭐ ಮೆಚ್ಚಿನದು',
    call: 'ಕರೆ ಮಾಡಿ', vip: 'VIP', vipWhatsApp: 'VIP ವಾಟ್ಸಾಪ್', whatsApp: 'ವಾಟ್ಸಾಪ್',
    lifetime: 'ಇದುವರೆಗಿನ ಅಂಕಿಅಂಶ', totalInvoices: 'ಒಟ್ಟು ಇನ್‌ವಾಯ್ಸ್: {{n}}', totalRevenue: 'ಒಟ್ಟು ಆದಾಯ: {{amount}}', balance: 'ಈಗಿನ ಬಾಕಿ: {{amount}}',
    profile: 'ಪ್ರೊಫೈಲ್ ಮಾಹಿತಿ', address: 'ವಿಳಾಸ: {{value}}', gstin: 'GSTIN: {{value}}', group: 'ಗುಂಪು/ಬ್ಲಾಕ್: {{value}}', type: 'ಗ್ರಾಹಕ ಪ್ರಕಾರ: {{value}}',
    history: 'ಇನ್‌ವಾಯ್ಸ್ ಇತಿಹಾಸ', noInvoices: 'ಯಾವುದೇ ಇನ್‌ವಾಯ್ಸ್ ಸಿಗಲಿಲ್ಲ',
    noPhone: 'ಫೋನ್ ಸಂಖ್ಯೆ ಇಲ್ಲ', removedFavorite: 'ಮೆಚ್ಚಿನವುಗಳಿಂದ ತೆಗೆಯಲಾಗಿದೆ', addedFavorite: '"{{name}}" ಮೆಚ್ಚಿನವುಗಳಿಗೆ ಸೇರಿಸಲಾಗಿದೆ ⭐', customer: 'ಗ್ರಾಹಕ',
    deleteTitle: 'ಗ್ರಾಹಕರನ್ನು ಅಳಿಸುವುದೇ?', deleteAsk: 'ಈ ಗ್ರಾಹಕರನ್ನು ತೆಗೆದುಹಾಕುವುದೇ?', deleted: 'ಗ್ರಾಹಕರನ್ನು ತೆಗೆದುಹಾಕಲಾಗಿದೆ', noCampaignRight: 'ಅಭಿಯಾನಗಳನ್ನು ನೋಡಲು ನಿಮಗೆ ಅನುಮತಿ ಇಲ್ಲ',
    pointsTitle: 'ಲಾಯಲ್ಟಿ ಪಾಯಿಂಟ್ ಬಾಕಿ', pointsHint: 'ಬಳಸುವಾಗ 1 ಪಾಯಿಂಟ್ = {{value}} · {{n}} ಜನರ ಬಳಿ ಪಾಯಿಂಟ್', noPoints: 'ಇನ್ನೂ ಯಾವ ಗ್ರಾಹಕರ ಬಳಿಯೂ ಪಾಯಿಂಟ್ ಇಲ್ಲ.', pointsRow: 'ಪಾಯಿಂಟ್ {{n}} · ಮೌಲ್ಯ {{value}}',
    vipTitle: 'VIP ಗ್ರಾಹಕರು (ಖರ್ಚು > ₹10k)', noVip: 'ಇನ್ನೂ VIP ಗ್ರಾಹಕರಿಲ್ಲ.', visits: '{{n}} ಭೇಟಿಗಳು', sendOffer: 'ಆಫರ್ ಕಳುಹಿಸಿ',
    missTitle: '"ನೆನಪಾಗುತ್ತಿದೆ" ಪಟ್ಟಿ (>30 ದಿನ)', noMiss: 'ನಿಷ್ಕ್ರಿಯ ಗ್ರಾಹಕರು ಸಿಗಲಿಲ್ಲ.', daysAgo: '{{n}} ದಿನಗಳ ಹಿಂದೆ', sendMiss: '"ನೆನಪಾಗುತ್ತಿದೆ" ಕಳುಹಿಸಿ',
    exportTitle: 'ಗ್ರಾಹಕರನ್ನು ರಫ್ತು ಮಾಡಿ', exportHint: 'CSV ಫೈಲ್‌ನಲ್ಲಿ ಸೇರಿಸಬೇಕಾದ ಕಾಲಮ್‌ಗಳನ್ನು ಆರಿಸಿ:', downloadCsv: 'CSV ಡೌನ್‌ಲೋಡ್ ಮಾಡಿ',
    field: { name: 'ಗ್ರಾಹಕರ ಹೆಸರು', phone: 'ಫೋನ್ ಸಂಖ್ಯೆ', address: 'ವಿಳಾಸ / ನಗರ', email: 'ಇಮೇಲ್ ವಿಳಾಸ', gstin: 'GSTIN', group: 'ಗುಂಪು / ಬ್ಲಾಕ್', totalSpend: 'ಒಟ್ಟು ಖರ್ಚು' },
  },
};

let added = false;
export function addCustomerHubTexts(): void {
  if (added) return;
  added = true;
  addTranslations({ en, hi, kn });
}
