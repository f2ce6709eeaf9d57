// Texts of the Business Reports screen in the app's three languages.
import { addTranslations } from '../../core/i18n';

const en = {
  reportsView: {
    title: 'Business Reports', subtitle: 'Advanced analytics, financials, and inventory', notAuthorized: 'Not authorized',
    ownerOnly: 'Business reports are only accessible to the business owner.', search: 'Search reports...', from: 'From', to: 'To',
    downloadStatement: 'Download Statement', generating: 'Generating...', exportCsv: 'Export CSV', excel: 'Excel', pdf: 'PDF',
    statementFailed: 'Failed to generate statement. Please try again.', pdfFailed: 'PDF export failed.', saved: 'Saved {{file}}',
    progress: 'Export progress',
    tabs: {
      pnl: 'Profit & Loss', ledger: 'Supplier Khata', trends: 'Sales Trends', modes: 'Payment Modes', inventory: 'Inventory Value', gstr1: 'GSTR-1 (Tax)',
      items: 'Top Items', daybook: 'Day Book', dailyClosing: 'Daily Closing', customerDues: 'Customer Dues', attendanceReport: 'Attendance', loanReport: 'Loans',
      serviceReport: 'Service Jobs', stockSummary: 'Stock Summary', salesPl: 'Sales P&L',
    },
    pnl: {
      revenue: 'Revenue (Excl. Tax)', revenueNote: 'Taxable base value only', cogs: 'COGS', cogsNote: 'Tap for vendor & invoice lines', expenses: 'Expenses',
      expensesNote: 'Book + staff', netProfit: 'Net Profit', netNote: 'Revenue − COGS − Expenses', combined: 'Combined cost + spend (excl. supplier payouts): ',
      finalProfit: 'Final Profit', finalNote: 'Net Profit − Personal Expenses', gst: 'GST Liability', gstNote: 'Tax collected (owed to govt)',
      realized: 'Realized Profit', realizedNote: 'Cash/UPI/Card only', creditSales: 'Credit Sales (Pending)', creditNote: 'Unpaid Khata amount',
    },
    trendTitle: 'Daily Sales Trend', modesTitle: 'Payment Methods', cashVsBank: 'Cash vs Bank', bank: 'Bank',
    stockCost: 'Total Stock Value (Cost)', stockCostNote: 'Investment in Goods', potentialRevenue: 'Potential Revenue', potentialProfit: 'Potential Profit: ',
    lowStock: 'Low Stock Alert ({{count}})', restock: 'Restock',
    gstTitle: 'GSTR-1 Summary (Sales)', gstNote: 'Aggregated summary for review. For the full GSTR-1-style workbook (B2B / B2CS / HSN, etc.), use GST Compliance Hub.',
    topTitle: 'Top Selling Products', dayBookNote: 'Newest first · Sales / credit notes use bill total where saved; expenses & payouts are outflows.',
    salesPlNote: 'Revenue & COGS tax-exclusive (same as P&L). COGS uses line buy rate or product cost.', stockTitle: 'Stock snapshot (current)',
    duesTitle: 'Customer Dues', totalDue: 'Total due', later: 'This report opens in a later update.',
    noInvoices: 'No invoices in this range.', noEntries: 'No entries in this range.', noProducts: 'No products to show.',
    pocket: { title: 'Personal Expenses & Pockets', manual: '• Manual Outflows: − {{amount}}', staff: '• Staff Payouts (Personal): − {{amount}}', suppliers: '• Supplier Payouts (Personal): − {{amount}}', stock: '• Stock / supplier pay (Personal, Expenses): − {{amount}}', received: '📥 Received in Personal Pocket (Customer Collections):', receivedTotal: '+ {{amount}} (Personal Received)' },
    cogsDetail: { title: 'COGS detail', none: 'No COGS in this range.', invCount: '{{count}} inv.', vendor: 'Vendor', paid: 'Paid', unpaid: 'Unpaid',
      assignVendor: 'Assign a vendor in Stock Inventory to track payment status for these items.' },
    expenseDetail: { title: 'Expenses detail', pnlTotal: 'P&L total', payouts: '+ Supplier payouts (same range, not in P&L total): ', none: 'No expenses in this range.',
      entries: '{{count}} entries', linked: '{{count}} linked to a bill' },
    ledger: { title: 'Supplier Ledger (Khata Book)', note: 'Standard supply only — total bill, pay & due (matches Supplier Payouts)', selectAll: 'Select all', clearAll: 'Clear all',
      selected: '{{n}} of {{of}} selected for export', csv: 'CSV', pdf: 'PDF Statement', pickOne: 'Select at least one supplier.',
      none: 'No Standard supply suppliers with stock purchases yet.', cols: { supplier: 'Supplier', phone: 'Phone', bill: 'Total Bill', pay: 'Total Pay', due: 'Total Due' } },
    closing: { day: 'Day', sales: 'Total sales', cash: 'Cash', upi: 'UPI', card: 'Card', other: 'Other', expenses: 'Expenses', suppliers: 'Supplier payments', expected: 'Expected cash in hand' },
    dues: { asOf: ' · as of ', noPhone: 'No mobile number', daysOld: '{{bucket}} days · {{days}} days old', remind: 'WhatsApp reminder', noDigits: 'This customer has no mobile number.', none: 'No pending dues.', share: 'Share' },
    col: { date: 'Date', type: 'Type', reference: 'Reference', party: 'Party', amount: 'Amount', detail: 'Detail', item: 'Item', qty: 'Qty', revenue: 'Revenue',
      invoice: 'Invoice', customer: 'Customer', cogs: 'COGS', margin: 'Margin', total: 'Total', name: 'Name', phone: 'Phone', days: 'Days' },
  },
};
type Texts = typeof en;

const hi: Texts = {
  reportsView: {
    title: 'व्यापार रिपोर्ट', subtitle: 'विश्लेषण, वित्त और स्टॉक', notAuthorized: 'अनुमति नहीं',
    ownerOnly: 'व्यापार रिपोर्ट केवल व्यापार मालिक देख सकते हैं।', search: 'रिपोर्ट खोजें...', from: 'से', to: 'तक',
    downloadStatement: 'स्टेटमेंट डाउनलोड करें', generating: 'बन रहा है...', exportCsv: 'CSV निर्यात', excel: 'एक्सेल', pdf: 'PDF',
    statementFailed: 'स्टेटमेंट नहीं बन सका। फिर से कोशिश करें।', pdfFailed: 'PDF निर्यात विफल।', saved: '{{file}} सहेजा गया',
    progress: 'निर्यात प्रगति',
    tabs: {
      pnl: 'लाभ और हानि', ledger: 'सप्लायर खाता', trends: 'बिक्री रुझान', modes: 'भुगतान के तरीके', inventory: 'स्टॉक मूल्य', gstr1: 'GSTR-1 (कर)',
      items: 'शीर्ष वस्तुएँ', daybook: 'रोज़नामचा', dailyClosing: 'दैनिक समापन', customerDues: 'ग्राहक बकाया', attendanceReport: 'हाज़िरी', loanReport: 'ऋण',
      serviceReport: 'सर्विस जॉब', stockSummary: 'स्टॉक सारांश', salesPl: 'बिक्री लाभ-हानि',
    },
    pnl: {
      revenue: 'आय (कर रहित)', revenueNote: 'केवल कर योग्य मूल्य', cogs: 'बेचे माल की लागत', cogsNote: 'विक्रेता और बिल पंक्तियों के लिए दबाएँ', expenses: 'खर्च',
      expensesNote: 'बही + स्टाफ', netProfit: 'शुद्ध लाभ', netNote: 'आय − लागत − खर्च', combined: 'कुल लागत + खर्च (सप्लायर भुगतान छोड़कर): ',
      finalProfit: 'अंतिम लाभ', finalNote: 'शुद्ध लाभ − निजी खर्च', gst: 'GST देनदारी', gstNote: 'वसूला गया कर (सरकार को देय)',
      realized: 'प्राप्त लाभ', realizedNote: 'केवल नकद/UPI/कार्ड', creditSales: 'उधार बिक्री (बाकी)', creditNote: 'बकाया खाता राशि',
    },
    trendTitle: 'दैनिक बिक्री रुझान', modesTitle: 'भुगतान के तरीके', cashVsBank: 'नकद बनाम बैंक', bank: 'बैंक',
    stockCost: 'कुल स्टॉक मूल्य (लागत)', stockCostNote: 'माल में निवेश', potentialRevenue: 'संभावित आय', potentialProfit: 'संभावित लाभ: ',
    lowStock: 'कम स्टॉक चेतावनी ({{count}})', restock: 'फिर से मँगाएँ',
    gstTitle: 'GSTR-1 सारांश (बिक्री)', gstNote: 'जाँच के लिए संक्षिप्त सारांश। पूरी GSTR-1 वर्कबुक (B2B / B2CS / HSN आदि) के लिए GST अनुपालन केंद्र देखें।',
    topTitle: 'सबसे ज़्यादा बिकने वाले उत्पाद', dayBookNote: 'नए पहले · बिक्री / क्रेडिट नोट में सहेजा बिल कुल; खर्च और भुगतान बाहर जाने वाली राशि हैं।',
    salesPlNote: 'आय और लागत कर रहित (लाभ-हानि जैसा)। लागत पंक्ति खरीद दर या उत्पाद लागत से।', stockTitle: 'स्टॉक स्थिति (अभी)',
    duesTitle: 'ग्राहक बकाया', totalDue: 'कुल बकाया', later: 'यह रिपोर्ट अगले अपडेट में खुलेगी।',
    noInvoices: 'इस अवधि में कोई बिल नहीं।', noEntries: 'इस अवधि में कोई प्रविष्टि नहीं।', noProducts: 'दिखाने के लिए कोई उत्पाद नहीं।',
    pocket: { title: 'निजी खर्च और जेब', manual: '• हाथ से दर्ज खर्च: − {{amount}}', staff: '• स्टाफ भुगतान (निजी): − {{amount}}', suppliers: '• सप्लायर भुगतान (निजी): − {{amount}}', stock: '• स्टॉक / सप्लायर भुगतान (निजी, खर्च): − {{amount}}', received: '📥 निजी जेब में मिला (ग्राहक वसूली):', receivedTotal: '+ {{amount}} (निजी प्राप्त)' },
    cogsDetail: { title: 'माल की लागत का विवरण', none: 'इस अवधि में माल की कोई लागत नहीं।', invCount: '{{count}} बिल', vendor: 'विक्रेता', paid: 'चुकाया', unpaid: 'बाकी',
      assignVendor: 'इन वस्तुओं के भुगतान की स्थिति देखने के लिए स्टॉक इन्वेंटरी में विक्रेता जोड़ें।' },
    expenseDetail: { title: 'खर्च का विवरण', pnlTotal: 'लाभ-हानि कुल', payouts: '+ सप्लायर भुगतान (इसी अवधि के, लाभ-हानि कुल में नहीं): ', none: 'इस अवधि में कोई खर्च नहीं।',
      entries: '{{count}} प्रविष्टियाँ', linked: '{{count}} बिल से जुड़ी' },
    ledger: { title: 'सप्लायर बही (खाता बुक)', note: 'केवल स्टैंडर्ड सप्लाई — कुल बिल, भुगतान और बकाया (सप्लायर भुगतान जैसा)', selectAll: 'सब चुनें', clearAll: 'सब हटाएँ',
      selected: 'निर्यात के लिए {{of}} में से {{n}} चुने', csv: 'CSV', pdf: 'PDF स्टेटमेंट', pickOne: 'कम से कम एक सप्लायर चुनें।',
      none: 'स्टॉक ख़रीद वाले कोई स्टैंडर्ड सप्लाई सप्लायर अभी नहीं।', cols: { supplier: 'सप्लायर', phone: 'फ़ोन', bill: 'कुल बिल', pay: 'कुल भुगतान', due: 'कुल बकाया' } },
    closing: { day: 'दिन', sales: 'कुल बिक्री', cash: 'नकद', upi: 'UPI', card: 'कार्ड', other: 'अन्य', expenses: 'खर्च', suppliers: 'सप्लायर भुगतान', expected: 'हाथ में अपेक्षित नकद' },
    dues: { asOf: ' · तारीख ', noPhone: 'मोबाइल नंबर नहीं', daysOld: '{{bucket}} दिन · {{days}} दिन पुराना', remind: 'व्हाट्सऐप रिमाइंडर', noDigits: 'इस ग्राहक का मोबाइल नंबर नहीं है।', none: 'कोई बकाया नहीं।', share: 'शेयर' },
    col: { date: 'तारीख', type: 'प्रकार', reference: 'संदर्भ', party: 'पार्टी', amount: 'राशि', detail: 'विवरण', item: 'वस्तु', qty: 'मात्रा', revenue: 'आय',
      invoice: 'बिल', customer: 'ग्राहक', cogs: 'लागत', margin: 'मार्जिन', total: 'कुल', name: 'नाम', phone: 'फ़ोन', days: 'दिन' },
  },
};

const kn: Texts = {
  reportsView: {
    title: 'ವ್ಯಾಪಾರ ವರದಿಗಳು', subtitle: 'ವಿಶ್ಲೇಷಣೆ, ಹಣಕಾಸು ಮತ್ತು ದಾಸ್ತಾನು', notAuthorized: 'ಅನುಮತಿ ಇಲ್ಲ',
    ownerOnly: 'ವ್ಯಾಪಾರ ವರದಿಗಳನ್ನು ವ್ಯಾಪಾರದ ಮಾಲೀಕರು ಮಾತ್ರ ನೋಡಬಹುದು.', search: 'ವರದಿಗಳನ್ನು ಹುಡುಕಿ...', from: 'ಇಂದ', to: 'ವರೆಗೆ',
    downloadStatement: 'ಸ್ಟೇಟ್‌ಮೆಂಟ್ ಡೌನ್‌ಲೋಡ್', generating: 'ರಚಿಸಲಾಗುತ್ತಿದೆ...', exportCsv: 'CSV ರಫ್ತು', excel: 'ಎಕ್ಸೆಲ್', pdf: 'PDF',
    statementFailed: 'ಸ್ಟೇಟ್‌ಮೆಂಟ್ ರಚಿಸಲಾಗಲಿಲ್ಲ. ಮತ್ತೆ ಪ್ರಯತ್ನಿಸಿ.', pdfFailed: 'PDF ರಫ್ತು ವಿಫಲವಾಯಿತು.', saved: '{{file}} ಉಳಿಸಲಾಗಿದೆ',
    progress: 'ರಫ್ತು ಪ್ರಗತಿ',
    tabs: {
      pnl: 'ಲಾಭ ಮತ್ತು ನಷ್ಟ', ledger: 'ಪೂರೈಕೆದಾರ ಖಾತೆ', trends: 'ಮಾರಾಟ ಪ್ರವೃತ್ತಿ', modes: 'ಪಾವತಿ ವಿಧಾನಗಳು', inventory: 'ದಾಸ್ತಾನು ಮೌಲ್ಯ', gstr1: 'GSTR-1 (ತೆರಿಗೆ)',
      items: 'ಹೆಚ್ಚು ಮಾರಾಟ', daybook: 'ದಿನಚರಿ ಪುಸ್ತಕ', dailyClosing: 'ದೈನಂದಿನ ಮುಕ್ತಾಯ', customerDues: 'ಗ್ರಾಹಕರ ಬಾಕಿ', attendanceReport: 'ಹಾಜರಾತಿ', loanReport: 'ಸಾಲಗಳು',
      serviceReport: 'ಸೇವಾ ಕೆಲಸಗಳು', stockSummary: 'ದಾಸ್ತಾನು ಸಾರಾಂಶ', salesPl: 'ಮಾರಾಟ ಲಾಭ-ನಷ್ಟ',
    },
    pnl: {
      revenue: 'ಆದಾಯ (ತೆರಿಗೆ ಹೊರತು)', revenueNote: 'ತೆರಿಗೆಗೆ ಒಳಪಡುವ ಮೌಲ್ಯ ಮಾತ್ರ', cogs: 'ಮಾರಿದ ಸರಕಿನ ವೆಚ್ಚ', cogsNote: 'ಮಾರಾಟಗಾರ ಮತ್ತು ಬಿಲ್ ಸಾಲುಗಳಿಗೆ ಒತ್ತಿ', expenses: 'ಖರ್ಚುಗಳು',
      expensesNote: 'ಪುಸ್ತಕ + ಸಿಬ್ಬಂದಿ', netProfit: 'ನಿವ್ವಳ ಲಾಭ', netNote: 'ಆದಾಯ − ವೆಚ್ಚ − ಖರ್ಚು', combined: 'ಒಟ್ಟು ವೆಚ್ಚ + ಖರ್ಚು (ಪೂರೈಕೆದಾರ ಪಾವತಿ ಹೊರತು): ',
      finalProfit: 'ಅಂತಿಮ ಲಾಭ', finalNote: 'ನಿವ್ವಳ ಲಾಭ − ವೈಯಕ್ತಿಕ ಖರ್ಚು', gst: 'GST ಹೊಣೆ', gstNote: 'ಸಂಗ್ರಹಿಸಿದ ತೆರಿಗೆ (ಸರ್ಕಾರಕ್ಕೆ ಬಾಕಿ)',
      realized: 'ಪಡೆದ ಲಾಭ', realizedNote: 'ನಗದು/UPI/ಕಾರ್ಡ್ ಮಾತ್ರ', creditSales: 'ಸಾಲದ ಮಾರಾಟ (ಬಾಕಿ)', creditNote: 'ಪಾವತಿಯಾಗದ ಖಾತೆ ಮೊತ್ತ',
    },
    trendTitle: 'ದೈನಂದಿನ ಮಾರಾಟ ಪ್ರವೃತ್ತಿ', modesTitle: 'ಪಾವತಿ ವಿಧಾನಗಳು', cashVsBank: 'ನಗದು ಮತ್ತು ಬ್ಯಾಂಕ್', bank: 'ಬ್ಯಾಂಕ್',
    stockCost: 'ಒಟ್ಟು ದಾಸ್ತಾನು ಮೌಲ್ಯ (ವೆಚ್ಚ)', stockCostNote: 'ಸರಕಿನಲ್ಲಿ ಹೂಡಿಕೆ', potentialRevenue: 'ಸಂಭಾವ್ಯ ಆದಾಯ', potentialProfit: 'ಸಂಭಾವ್ಯ ಲಾಭ: ',
    lowStock: 'ಕಡಿಮೆ ದಾಸ್ತಾನು ಎಚ್ಚರಿಕೆ ({{count}})', restock: 'ಮತ್ತೆ ತರಿಸಿ',
    gstTitle: 'GSTR-1 ಸಾರಾಂಶ (ಮಾರಾಟ)', gstNote: 'ಪರಿಶೀಲನೆಗಾಗಿ ಸಂಕ್ಷಿಪ್ತ ಸಾರಾಂಶ. ಪೂರ್ಣ GSTR-1 ವರ್ಕ್‌ಬುಕ್‌ಗೆ (B2B / B2CS / HSN ಇತ್ಯಾದಿ) GST ಅನುಸರಣೆ ಕೇಂದ್ರ ಬಳಸಿ.',
    topTitle: 'ಹೆಚ್ಚು ಮಾರಾಟವಾದ ಉತ್ಪನ್ನಗಳು', dayBookNote: 'ಹೊಸದು ಮೊದಲು · ಮಾರಾಟ / ಕ್ರೆಡಿಟ್ ನೋಟ್‌ಗೆ ಉಳಿಸಿದ ಬಿಲ್ ಒಟ್ಟು; ಖರ್ಚು ಮತ್ತು ಪಾವತಿಗಳು ಹೊರಹರಿವು.',
    salesPlNote: 'ಆದಾಯ ಮತ್ತು ವೆಚ್ಚ ತೆರಿಗೆ ಹೊರತು (ಲಾಭ-ನಷ್ಟದಂತೆ). ವೆಚ್ಚ ಸಾಲಿನ ಖರೀದಿ ದರ ಅಥವಾ ಉತ್ಪನ್ನ ವೆಚ್ಚ.', stockTitle: 'ದಾಸ್ತಾನು ಸ್ಥಿತಿ (ಈಗ)',
    duesTitle: 'ಗ್ರಾಹಕರ ಬಾಕಿ', totalDue: 'ಒಟ್ಟು ಬಾಕಿ', later: 'ಈ ವರದಿ ಮುಂದಿನ ಅಪ್‌ಡೇಟ್‌ನಲ್ಲಿ ತೆರೆಯುತ್ತದೆ.',
    noInvoices: 'ಈ ಅವಧಿಯಲ್ಲಿ ಬಿಲ್‌ಗಳಿಲ್ಲ.', noEntries: 'ಈ ಅವಧಿಯಲ್ಲಿ ನಮೂದುಗಳಿಲ್ಲ.', noProducts: 'ತೋರಿಸಲು ಉತ್ಪನ್ನಗಳಿಲ್ಲ.',
    pocket: { title: 'ವೈಯಕ್ತಿಕ ಖರ್ಚು ಮತ್ತು ಜೇಬು', manual: '• ಕೈಯಾರೆ ದಾಖಲಿಸಿದ ಖರ್ಚು: − {{amount}}', staff: '• ಸಿಬ್ಬಂದಿ ಪಾವತಿ (ವೈಯಕ್ತಿಕ): − {{amount}}', suppliers: '• ಪೂರೈಕೆದಾರ ಪಾವತಿ (ವೈಯಕ್ತಿಕ): − {{amount}}', stock: '• ದಾಸ್ತಾನು / ಪೂರೈಕೆದಾರ ಪಾವತಿ (ವೈಯಕ್ತಿಕ, ಖರ್ಚು): − {{amount}}', received: '📥 ವೈಯಕ್ತಿಕ ಜೇಬಿಗೆ ಬಂದದ್ದು (ಗ್ರಾಹಕ ಸಂಗ್ರಹ):', receivedTotal: '+ {{amount}} (ವೈಯಕ್ತಿಕ ಸ್ವೀಕೃತಿ)' },
    cogsDetail: { title: 'ಮಾರಿದ ಸರಕಿನ ವೆಚ್ಚದ ವಿವರ', none: 'ಈ ಅವಧಿಯಲ್ಲಿ ಸರಕಿನ ವೆಚ್ಚವಿಲ್ಲ.', invCount: '{{count}} ಬಿಲ್', vendor: 'ಮಾರಾಟಗಾರ', paid: 'ಪಾವತಿಸಲಾಗಿದೆ', unpaid: 'ಬಾಕಿ',
      assignVendor: 'ಈ ವಸ್ತುಗಳ ಪಾವತಿ ಸ್ಥಿತಿ ನೋಡಲು ಸ್ಟಾಕ್ ದಾಸ್ತಾನಿನಲ್ಲಿ ಮಾರಾಟಗಾರನನ್ನು ಸೇರಿಸಿ.' },
    expenseDetail: { title: 'ಖರ್ಚುಗಳ ವಿವರ', pnlTotal: 'ಲಾಭ-ನಷ್ಟ ಒಟ್ಟು', payouts: '+ ಪೂರೈಕೆದಾರ ಪಾವತಿಗಳು (ಅದೇ ಅವಧಿ, ಲಾಭ-ನಷ್ಟ ಒಟ್ಟಿನಲ್ಲಿಲ್ಲ): ', none: 'ಈ ಅವಧಿಯಲ್ಲಿ ಖರ್ಚುಗಳಿಲ್ಲ.',
      entries: '{{count}} ನಮೂದುಗಳು', linked: '{{count}} ಬಿಲ್‌ಗೆ ಜೋಡಿಸಲಾಗಿದೆ' },
    ledger: { title: 'ಪೂರೈಕೆದಾರ ಲೆಡ್ಜರ್ (ಖಾತೆ ಪುಸ್ತಕ)', note: 'ಸ್ಟ್ಯಾಂಡರ್ಡ್ ಪೂರೈಕೆ ಮಾತ್ರ — ಒಟ್ಟು ಬಿಲ್, ಪಾವತಿ ಮತ್ತು ಬಾಕಿ (ಪೂರೈಕೆದಾರ ಪಾವತಿಗಳಂತೆ)', selectAll: 'ಎಲ್ಲ ಆರಿಸಿ', clearAll: 'ಎಲ್ಲ ತೆರವು',
      selected: 'ರಫ್ತಿಗೆ {{of}} ರಲ್ಲಿ {{n}} ಆರಿಸಲಾಗಿದೆ', csv: 'CSV', pdf: 'PDF ಸ್ಟೇಟ್‌ಮೆಂಟ್', pickOne: 'ಕನಿಷ್ಠ ಒಬ್ಬ ಪೂರೈಕೆದಾರರನ್ನು ಆರಿಸಿ.',
      none: 'ಸ್ಟಾಕ್ ಖರೀದಿ ಇರುವ ಸ್ಟ್ಯಾಂಡರ್ಡ್ ಪೂರೈಕೆದಾರರು ಇನ್ನೂ ಇಲ್ಲ.', cols: { supplier: 'ಪೂರೈಕೆದಾರ', phone: 'ಫೋನ್', bill: 'ಒಟ್ಟು ಬಿಲ್', pay: 'ಒಟ್ಟು ಪಾವತಿ', due: 'ಒಟ್ಟು ಬಾಕಿ' } },
    closing: { day: 'ದಿನ', sales: 'ಒಟ್ಟು ಮಾರಾಟ', cash: 'ನಗದು', upi: 'UPI', card: 'ಕಾರ್ಡ್', other: 'ಇತರೆ', expenses: 'ಖರ್ಚುಗಳು', suppliers: 'ಪೂರೈಕೆದಾರ ಪಾವತಿಗಳು', expected: 'ಕೈಯಲ್ಲಿರಬೇಕಾದ ನಗದು' },
    dues: { asOf: ' · ದಿನಾಂಕ ', noPhone: 'ಮೊಬೈಲ್ ಸಂಖ್ಯೆ ಇಲ್ಲ', daysOld: '{{bucket}} ದಿನ · {{days}} ದಿನ ಹಳೆಯದು', remind: 'ವಾಟ್ಸಾಪ್ ಜ್ಞಾಪನೆ', noDigits: 'ಈ ಗ್ರಾಹಕರಿಗೆ ಮೊಬೈಲ್ ಸಂಖ್ಯೆ ಇಲ್ಲ.', none: 'ಯಾವುದೇ ಬಾಕಿ ಇಲ್ಲ.', share: 'ಹಂಚಿಕೊಳ್ಳಿ' },
    col: { date: 'ದಿನಾಂಕ', type: 'ವಿಧ', reference: 'ಉಲ್ಲೇಖ', party: 'ಪಕ್ಷ', amount: 'ಮೊತ್ತ', detail: 'ವಿವರ', item: 'ವಸ್ತು', qty: 'ಪ್ರಮಾಣ', revenue: 'ಆದಾಯ',
      invoice: 'ಬಿಲ್', customer: 'ಗ್ರಾಹಕ', cogs: 'ವೆಚ್ಚ', margin: 'ಅಂಚು', total: 'ಒಟ್ಟು', name: 'ಹೆಸರು', phone: 'ಫೋನ್', days: 'ದಿನಗಳು' },
  },
};

let added = false;
export function addReportTexts(): void {
  if (added) return;
  added = true;
  addTranslations({ en, hi, kn });
}
